/*
 * Implements the windowless controls that a container draws over its picture, and the bitmap
 * handle wrapper. Setters store a value and call Changed, which asks the container to refresh; the
 * container later calls Draw for visible elements. Label builds one set of DrawText flags in
 * Format and uses it for drawing, for sizing and for finding the shown text, so these agree. The
 * drawing code puts back the pens, brushes and fonts it selects, because the device context is
 * shared with the elements drawn next.
 */
#include "shell/toolkit/win32/elements.h"

#include <algorithm>

#include "shell/toolkit/core/access_key.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/window.h"

namespace tobrelle::toolkit {

namespace {

// A system colour has 0x80 in its top byte and a GetSysColor index in its lowest: 0x80000005 is
// index 5, COLOR_WINDOW. Resolve looks it up at each draw, so a changed colour scheme shows at the
// next repaint.
bool IsSystemColour(COLORREF c) { return (c & 0xFF000000u) == 0x80000000u && (c & 0xFFu) <= COLOR_MENUBAR; }

COLORREF Resolve(COLORREF c) { return IsSystemColour(c) ? GetSysColor(static_cast<int>(c & 0xFF)) : c; }

}  // namespace

// Element -----------------------------------------------------------------------------------------------

Element::~Element() {
  // The container holds a raw pointer, which must be gone before the element is.
  if (container_) container_->Remove(*this);
}

void Element::Move(int x, int y, int width, int height) {
  // Negative sizes become 0, so the rectangle is never inverted: x 10 with width -5 gives left and
  // right both 10.
  bounds_ = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
  Changed();
}

void Element::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void Element::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed();
}

void Element::Changed() const {
  if (container_) container_->Refresh();
}

// Label -------------------------------------------------------------------------------------------------

void Label::SetText(std::wstring text) {
  text_ = std::move(text);
  Changed();
}

bool Label::SetFont(const FontSpec& spec, int dpi) {
  if (!font_.Set(spec, dpi)) return false;
  Changed();
  return true;
}

bool Label::SetColour(COLORREF colour) {
  // Accepts a plain RGB value with a zero top byte or a known system colour. 0x8000001F, index 31,
  // is past COLOR_MENUBAR and is refused, leaving the old colour in place.
  if ((colour & 0xFF000000u) != 0 && !IsSystemColour(colour)) return false;
  colour_ = colour;
  Changed();
  return true;
}

void Label::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void Label::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Changed();
}

void Label::SetElidesPathMiddle(bool elides) {
  elidesPathMiddle_ = elides;
  Changed();
}

void Label::SetBorder(bool thinSingleLine) {
  border_ = thinSingleLine;
  Changed();
}

void Label::SetShowsAccessKeys(bool shows) {
  showsAccessKeys_ = shows;
  Changed();
}

UINT Label::Format() const {
  UINT format = showsAccessKeys_ ? 0 : DT_NOPREFIX;
  format |= alignment_ == TextAlignment::Centre ? DT_CENTER : alignment_ == TextAlignment::Right ? DT_RIGHT : DT_LEFT;
  // Path shortening takes precedence over word wrap, because vertical centring needs a single
  // line.
  if (elidesPathMiddle_) return format | DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS;
  format |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
  return format;
}

RECT Label::TextArea() const {
  RECT r = bounds();
  // Leaves room for the frame line and a gap: a bordered 100 by 20 label has 96 by 16 for its
  // text. AutoSize adds the same 2 pixels back on each side.
  if (border_) InflateRect(&r, -2, -2);
  return r;
}

std::wstring Label::ShownText() const {
  // DT_MODIFYSTRING writes what it draws into the buffer, which needs room for the ellipsis.
  // Drawn where nobody sees it: a memory device context of the screen's kind.
  std::wstring shown = text_ + std::wstring(4, L'\0');
  RECT r = TextArea();
  HDC scratch = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(scratch, font_.handle() ? font_.handle() : GetStockObject(DEFAULT_GUI_FONT));
  // The length passed leaves out the four spare characters. They stay null unless an ellipsis
  // lengthens the text, so the first null marks the end of what was drawn.
  DrawTextW(scratch, shown.data(), static_cast<int>(text_.size()), &r, Format() | DT_MODIFYSTRING);
  SelectObject(scratch, old);
  DeleteDC(scratch);
  return shown.substr(0, shown.find(L'\0'));
}

void Label::AutoSize() {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font_.handle() ? font_.handle() : GetStockObject(DEFAULT_GUI_FONT));
  RECT r{0, 0, 0, 0};
  // The rectangle starts with no width, so word breaking would wrap at every word; without it the
  // width grows to the longest line. A bordered text of 50 by 13 makes a label of 54 by 17, with
  // its top left corner kept.
  DrawTextW(screen, text_.c_str(), static_cast<int>(text_.size()), &r, (Format() & ~DT_WORDBREAK) | DT_CALCRECT);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  const int pad = border_ ? 2 : 0;
  Move(bounds().left, bounds().top, r.right - r.left + 2 * pad, r.bottom - r.top + 2 * pad);
}

SIZE Label::TextExtent() const {
  // GetTextExtentPoint32W would count each "&" as a visible character, while DrawText turns it
  // into an underline; the marks are taken out first. The result is for a single line, whatever
  // the wrapping.
  const std::wstring shown = showsAccessKeys_ ? WithoutAccessMarks(text_) : text_;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font_.handle() ? font_.handle() : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{0, 0};
  if (!GetTextExtentPoint32W(screen, shown.c_str(), static_cast<int>(shown.size()), &size)) size = {0, 0};
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size;
}

void Label::Draw(HDC dc) const {
  if (border_) {
    const RECT& b = bounds();
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, b.left, b.top, b.right, b.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
  RECT r = TextArea();
  HGDIOBJ oldFont = SelectObject(dc, font_.handle() ? font_.handle() : GetStockObject(DEFAULT_GUI_FONT));
  // Only the glyphs are painted, so the picture beneath shows between them.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const int length = static_cast<int>(text_.size());
  if (enabled()) {
    SetTextColor(dc, Resolve(colour_));
    DrawTextW(dc, text_.c_str(), length, &r, Format());
  } else {
    // The platform's greyed style: a light copy one pixel down and right under the grey text.
    RECT shadow = r;
    // The light copy must come first so the grey text covers it. A disabled label does not use
    // colour_ at all.
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    DrawTextW(dc, text_.c_str(), length, &shadow, Format());
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text_.c_str(), length, &r, Format());
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

// Picture -----------------------------------------------------------------------------------------------

void Picture::SetBitmap(HBITMAP bitmap) {
  // Only the handle is stored, so the bitmap must stay alive while the picture can be drawn. It
  // must not be selected into another device context at that time, since a bitmap fits into only
  // one.
  bitmap_ = bitmap;
  Changed();
}

void Picture::Draw(HDC dc) const {
  if (!bitmap_) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap_);
  const RECT& r = bounds();
  // Copied unscaled from the bitmap's top left corner: bounds of 40 by 20 on a 60 by 30 bitmap
  // show just that part of it.
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

// RectangleOutline --------------------------------------------------------------------------------------

void RectangleOutline::SetColour(COLORREF colour) {
  colour_ = colour;
  Changed();
}

void RectangleOutline::Draw(HDC dc) const {
  HPEN pen = CreatePen(PS_INSIDEFRAME, 1, Resolve(colour_));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const RECT& r = bounds();
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  // The pen has to be out of the device context before it can be deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void FocusFrame::Draw(HDC dc) const {
  // The colours beneath are inverted, so the frame shows on the dark and light bands alike.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  // Drawing the same frame twice on one picture would erase it, since it inverts what is there.
  DrawFocusRect(dc, &bounds());
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

// Bitmap ------------------------------------------------------------------------------------------------

Bitmap::~Bitmap() {
  if (handle_) DeleteObject(handle_);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  // Moving a bitmap onto itself would otherwise delete the handle it is about to keep. The source
  // is emptied so that only one object deletes the handle.
  if (this != &other) {
    if (handle_) DeleteObject(handle_);
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Bitmap Bitmap::FromResource(const wchar_t* name) {
  // A size of 0 by 0 without LR_DEFAULTSIZE loads the picture at its own size. A failed load gives
  // an empty Bitmap, whose size() is 0 by 0.
  return Bitmap(static_cast<HBITMAP>(LoadImageW(ProgramInstance(), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

SIZE Bitmap::size() const {
  BITMAP info{};
  if (!handle_ || !GetObjectW(handle_, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

}  // namespace tobrelle::toolkit
