// Paints button faces into real memory device contexts and checks them pixel by pixel: corners copied at
// their own size, edges stretched or squeezed along their length only, the centre showing nothing but the
// gradient in the direction of the hover state; and the real control's caption placement.
//
// Prints one line per failed check and "N passed, M failed"; exits 1 on any failure.

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "shell/toolkit/core/skin_geometry.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/form.h"
#include "shell/toolkit/win32/skin_painter.h"
#include "shell/toolkit/tests/windows/check_count.h"

using namespace tobrelle;
using toolkit::HoverState;
using toolkit::Skin;

namespace {

using tobrelle::checks::Check;

std::string Where(int w, int h, bool reversed, int x, int y) {
  return std::to_string(w) + "x" + std::to_string(h) + (reversed ? " reversed" : "") + " at (" + std::to_string(x) +
         ", " + std::to_string(y) + ")";
}

// A skin whose every pixel tells where it came from: red = 4 x, green = 10 y, blue a marker no gradient
// colour has.
constexpr int kMarker = 0x5A;

// The coding fits a byte and gives each pixel its own colour: the last column is 63 x 4 = 252 and
// the last row 24 x 10 = 240. The gaps between codes let Decode refuse colours in between.
struct CodedSkin {
  toolkit::DrawingSurface surface;
  CodedSkin() {
    surface.Resize(toolkit::kSkinWidth, toolkit::kSkinHeight, 0);
    for (int y = 0; y < toolkit::kSkinHeight; ++y) {
      for (int x = 0; x < toolkit::kSkinWidth; ++x) SetPixelV(surface.dc(), x, y, RGB(x * 4, y * 10, kMarker));
    }
  }
};

// Where in the skin a face pixel came from. When fromSkin is false both coordinates are -1, which
// match no skin column or row.
struct Source {
  bool fromSkin;
  int x, y;
};

// Undoes the coding: red 28, green 50 with the marker is skin pixel (7, 5). A blend of neighbours
// such as red 30 is refused, so a stretch that averages pixels instead of repeating or dropping
// them is noticed.
Source Decode(COLORREF c) {
  if (GetBValue(c) != kMarker || GetRValue(c) % 4 != 0 || GetGValue(c) % 10 != 0) return {false, -1, -1};
  return {true, GetRValue(c) / 4, GetGValue(c) / 10};
}

// The gradient's expected colour in row y of a face h pixels high: linear between the two vertices,
// which lie in rows 0 and h - 1.
int Expected(int top, int bottom, int y, int h) {
  // In row 10 of a face 21 high, red going from 255 to 198 gives 255 - 57 x 10 / 20 = 226.5,
  // rounded to 227. h must be more than 1.
  return static_cast<int>(std::lround(top + (bottom - top) * static_cast<double>(y) / (h - 1)));
}

// Expects a face painted with the CodedSkin frame, and w and h above 2 * b = 8, so that edges and
// centre have pixels to look at and the two scales below stay finite.
void CheckFace(const toolkit::DrawingSurface& face, int w, int h, bool reversed) {
  const int b = toolkit::kSkinBorder;
  // Corners: exactly the skin's own 4 x 4 pixels.
  const struct {
    int toX, toY, fromX, fromY;
  } corners[] = {{0, 0, 0, 0},
                 {w - b, 0, toolkit::kSkinRightColumn, 0},
                 {w - b, h - b, toolkit::kSkinRightColumn, toolkit::kSkinBottomRow},
                 {0, h - b, 0, toolkit::kSkinBottomRow}};
  for (const auto& c : corners) {
    // The sixteen pixels fold into one flag, so a misplaced corner prints one line rather than
    // sixteen.
    bool exact = true;
    for (int dy = 0; dy < b; ++dy)
      for (int dx = 0; dx < b; ++dx) {
        const Source s = Decode(face.PixelAt(c.toX + dx, c.toY + dy));
        exact = exact && s.fromSkin && s.x == c.fromX + dx && s.y == c.fromY + dy;
      }
    Check(exact, "corner copied at its own size " + Where(w, h, reversed, c.toX, c.toY));
  }
  // Top and bottom edges: each row stays its own skin row; columns run through 4..59 in order.
  const double across = static_cast<double>(toolkit::kSkinInnerWidth) / (w - 2 * b);
  for (int row = 0; row < b; ++row) {
    // Edge 0 is the top and edge 1 the bottom, where row counts down from h - 4 and is matched
    // with skin rows from 21 on.
    for (int edge = 0; edge < 2; ++edge) {
      const int y = edge == 0 ? row : h - b + row;
      const int skinRow = edge == 0 ? row : toolkit::kSkinBottomRow + row;
      bool rowKept = true, inOrder = true;
      int first = -1, last = -1, previous = -1;
      for (int x = b; x < w - b; ++x) {
        const Source s = Decode(face.PixelAt(x, y));
        rowKept = rowKept && s.fromSkin && s.y == skinRow && s.x >= b && s.x < toolkit::kSkinRightColumn;
        // Equal neighbours pass, because 56 columns stretched over 65 pixels must repeat some; a
        // step back to the left fails.
        inOrder = inOrder && s.x >= previous;
        previous = s.x;
        if (first < 0) first = s.x;
        last = s.x;
      }
      Check(rowKept, "edge keeps its skin row " + Where(w, h, reversed, b, y));
      Check(inOrder, "edge columns in order " + Where(w, h, reversed, b, y));
      // across is the number of skin columns per face column, 56 / 21 = 2.67 on the 29-pixel face.
      // A squeeze drops columns, so the ends may be missed by one such step plus a pixel. An edge
      // that merely copied its first 21 columns would end at 24, 35 short of 59, and fail.
      Check(first - b <= across + 1 && (toolkit::kSkinRightColumn - 1) - last <= across + 1,
            "edge spans the skin's whole width " + Where(w, h, reversed, b, y) + " first " + std::to_string(first) +
                " last " + std::to_string(last));
    }
  }
  // Left and right edges: each column stays its own skin column; rows run through 4..20 in order.
  const double down = static_cast<double>(toolkit::kSkinInnerHeight) / (h - 2 * b);
  for (int column = 0; column < b; ++column) {
    // Here edge 0 is the left side and edge 1 the right.
    for (int edge = 0; edge < 2; ++edge) {
      const int x = edge == 0 ? column : w - b + column;
      const int skinColumn = edge == 0 ? column : toolkit::kSkinRightColumn + column;
      bool columnKept = true, inOrder = true;
      int first = -1, last = -1, previous = -1;
      for (int y = b; y < h - b; ++y) {
        const Source s = Decode(face.PixelAt(x, y));
        columnKept = columnKept && s.fromSkin && s.x == skinColumn && s.y >= b && s.y < toolkit::kSkinBottomRow;
        inOrder = inOrder && s.y >= previous;
        previous = s.y;
        if (first < 0) first = s.y;
        last = s.y;
      }
      Check(columnKept, "side keeps its skin column " + Where(w, h, reversed, x, b));
      Check(inOrder, "side rows in order " + Where(w, h, reversed, x, b));
      // On the 21-pixel face down is 17 / 13 = 1.31, so at most two whole rows may be missing at
      // either end.
      Check(first - b <= down + 1 && (toolkit::kSkinBottomRow - 1) - last <= down + 1,
            "side spans the skin's whole height " + Where(w, h, reversed, x, b));
    }
  }
  // With h = 25 the inner height is 17, the skin's own, so nothing is scaled and face row y must
  // show skin row y. The order check above would let a repeated row through.
  if (h - 2 * b == toolkit::kSkinInnerHeight) {
    bool ownHeight = true;
    for (int y = b; y < h - b; ++y) ownHeight = ownHeight && Decode(face.PixelAt(0, y)).y == y;
    Check(ownHeight, "a 25-pixel face copies its sides at their own height " + Where(w, h, reversed, 0, b));
  }
  // Centre: nothing from the skin; one colour per row, the gradient's, running the right way.
  const int topRed = reversed ? 198 : 255, bottomRed = reversed ? 255 : 198;
  // As with red, one end is white and the other &HC6C5D7, whose green C5 is 197 and blue D7 is
  // 215; reversed swaps them.
  const int topGreen = reversed ? 197 : 255, bottomGreen = reversed ? 255 : 197;
  const int topBlue = reversed ? 215 : 255, bottomBlue = reversed ? 255 : 215;
  for (int y = b; y < h - b; ++y) {
    const COLORREF rowColour = face.PixelAt(b, y);
    bool uniform = true, noSkin = true;
    for (int x = b; x < w - b; ++x) {
      const COLORREF c = face.PixelAt(x, y);
      uniform = uniform && c == rowColour;
      // Blue runs between 215 and 255 in the gradient, far from the marker's 90, so Decode cannot
      // take a gradient pixel for a skin pixel.
      noSkin = noSkin && !Decode(c).fromSkin;
    }
    Check(noSkin, "centre takes nothing from the skin " + Where(w, h, reversed, b, y));
    Check(uniform, "centre row of one colour " + Where(w, h, reversed, b, y));
    const int r = GetRValue(rowColour), g = GetGValue(rowColour), bl = GetBValue(rowColour);
    // The gradient spans the whole face, frame rows included, so y goes in counted from the face's
    // top. Two levels of difference leave room for GradientFill's own rounding; each channel
    // changes by at least 40 over the face, so a flat or reversed gradient still fails.
    const bool matches = std::abs(r - Expected(topRed, bottomRed, y, h)) <= 2 &&
                      std::abs(g - Expected(topGreen, bottomGreen, y, h)) <= 2 &&
                      std::abs(bl - Expected(topBlue, bottomBlue, y, h)) <= 2;
    Check(matches, "centre row has the gradient's colour " + Where(w, h, reversed, b, y) + ": " + std::to_string(r) +
                    "," + std::to_string(g) + "," + std::to_string(bl));
  }
}

void CheckPaintedFaces() {
  CodedSkin skin;
  for (const auto& size : {SIZE{29, 21}, SIZE{73, 25}}) {
    for (bool reversed : {false, true}) {
      toolkit::DrawingSurface face;
      // A fill that is neither skin nor gradient: with blue 3, a pixel left unpainted fails both
      // kinds of check.
      face.Resize(size.cx, size.cy, RGB(1, 2, 3));
      // The gradient must come first: it covers the whole face, and the frame is then copied over
      // its border.
      Check(toolkit::PaintGradient(face.dc(), size.cx, size.cy, reversed), "GradientFill succeeds");
      Check(toolkit::CopySkinFrame(face.dc(), size.cx, size.cy, skin.surface.dc()), "the eight copies succeed");
      CheckFace(face, size.cx, size.cy, reversed);
    }
  }
}

void CheckShippedSkins() {
  // Kept past the loop because two of the bitmaps are compared below. The enum's values serve as
  // indices, so they must lie in 0 to 5.
  toolkit::Bitmap skins[6];
  for (Skin s : toolkit::kAllSkins) {
    toolkit::Bitmap& b = skins[static_cast<int>(s)];
    b = toolkit::Bitmap::FromResource(toolkit::SkinResourceName(s));
    const SIZE size = b.size();
    Check(b.handle() && size.cx == 64 && size.cy == 25,
          std::string("skin resource of 64 x 25 ") + std::string(toolkit::SkinName(s)));
  }
  // GetPixel reads through a device context, and a memory context holds one bitmap at a time,
  // hence two of them.
  HDC a = CreateCompatibleDC(nullptr), c = CreateCompatibleDC(nullptr);
  HGDIOBJ oldA = SelectObject(a, skins[static_cast<int>(Skin::HighLight)].handle());
  HGDIOBJ oldC = SelectObject(c, skins[static_cast<int>(Skin::HighLightSelect)].handle());
  bool same = true;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 64; ++x) same = same && GetPixel(a, x, y) == GetPixel(c, x, y);
  Check(same, "HighLightSelect is pixel for pixel HighLight");
  // GDI does not delete a bitmap that is still selected into a device context, so the original
  // objects go back before the contexts are deleted and before skins goes out of scope.
  SelectObject(a, oldA);
  SelectObject(c, oldC);
  DeleteDC(a);
  DeleteDC(c);
}

// The first row below the frame in the middle column, where nothing but gradient shows.
COLORREF CentreTop(toolkit::Command& button) {
  return button.surface().PixelAt(button.surface().width() / 2, toolkit::kSkinBorder);
}

// The last row above the bottom frame, hence the extra 1: row 21 - 4 - 1 = 16 on a face 21 high.
COLORREF CentreBottom(toolkit::Command& button) {
  return button.surface().PixelAt(button.surface().width() / 2, button.surface().height() - toolkit::kSkinBorder - 1);
}

// Red alone tells the direction: on an upright face 21 high it is about 244 in row 4 and 209 in
// row 16. It reads the button's surface, so it reports what was painted, not what the state
// claims.
bool LightOnTop(toolkit::Command& button) { return GetRValue(CentreTop(button)) > GetRValue(CentreBottom(button)); }

// Takes a fresh button of each size through hover, disabling, enabling, focus, loss of focus and a
// size change. The steps build on one another: the gradient direction expected at each check
// depends on the state the step before left behind, so they cannot be reordered freely.
void CheckRealButtons() {
  toolkit::Form form;
  toolkit::FormStyle style;
  style.caption = L"Tobrelle paint check";
  style.className = L"Tobrelle.PaintCheck";
  Check(form.Create(style, 0, 0, 7185, 3780), "test form created, error " + std::to_string(GetLastError()));
  struct Case {
    int w, h;
    double topTwips;
    int topPixels;
  } const cases[] = {{29, 21, 50, 3}, {73, 25, 80, 5}};
  for (const Case& c : cases) {
    toolkit::Command button;
    toolkit::PropertyBag stored;
    stored.Set("caption", std::wstring(L"設定"));
    Check(button.Create(form.hwnd(), 10, 10, c.w, c.h, stored, toolkit::DialogFont()), "button created");
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    Check(button.captionTopTwips() == c.topTwips,
          "caption top in twips " + size + ": " + std::to_string(button.captionTopTwips()));
    const RECT r = button.captionRect();
    // The expected pixels hold at 15 twips to the pixel: 50 / 15 rounds to 3, 80 / 15 to 5, and a
    // line of 195 twips is 13 high.
    Check(r.top == c.topPixels && r.left == 0 && r.right == c.w && r.bottom - r.top == 13,
          "caption placed one line high across the width " + size);
    Check(button.lastSkin() == Skin::Normal && LightOnTop(button), "a new button shows Normal, light on top " + size);
    // Column 10 lies past the 4-pixel corner, so this reads the outline in the scaled top edge.
    Check(GetPixel(button.surface().dc(), 10, 0) == RGB(0, 60, 116), "the shipped Normal outline " + size);

    button.Initialize();
    // SendMessageW returns after the window procedure has run, so the result can be checked at
    // once without a message loop. The point (5, 5) lies inside both sizes.
    SendMessageW(button.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Check(button.hoverState() == HoverState::Hover && button.lastSkin() == Skin::HighLight && !LightOnTop(button),
          "hover: HighLight over the reversed gradient " + size);
    button.SetEnabled(false);
    Check(button.lastSkin() == Skin::Disable && !LightOnTop(button) && !button.captionEnabled(),
          "disabled while hovering: Disable over the reversed gradient " + size);
    Check(GetPixel(button.surface().dc(), 10, 0) == RGB(201, 199, 186), "the shipped Disable outline " + size);
    button.SetEnabled(true);
    SetFocus(button.hwnd());  // Hover -> FocusedHover keeps the direction
    Check(button.hoverState() == HoverState::FocusedHover && button.lastSkin() == Skin::Pressed && !LightOnTop(button),
          "focus while hovering: Pressed, still reversed " + size);
    // Sent by hand: the button reacts as if it had lost the focus, though the system's focus does
    // not move.
    SendMessageW(button.hwnd(), WM_KILLFOCUS, 0, 0);
    Check(button.hoverState() == HoverState::Idle && button.lastSkin() == Skin::Normal && LightOnTop(button),
          "focus lost: Normal, light on top " + size);
    // The extra 20 pixels make a width not painted before, so a surface left at the old size
    // fails.
    MoveWindow(button.hwnd(), 10, 10, c.w + 20, c.h, TRUE);
    Check(button.surface().width() == c.w + 20 && button.lastSkin() == Skin::Normal,
          "a size change repaints the enabled face at the new size " + size);
  }
}

}  // namespace

int main() {
  // A failed check is counted and does not stop the run, so the later groups still report; the
  // exit code comes from the totals they share.
  CheckPaintedFaces();
  CheckShippedSkins();
  CheckRealButtons();
  return tobrelle::checks::Finish();
}
