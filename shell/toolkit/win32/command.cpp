#include "shell/toolkit/win32/command.h"

#include <oleacc.h>

#include "shell/toolkit/core/access_key.h"
#include "shell/toolkit/core/skin_geometry.h"
#include "shell/toolkit/win32/form.h"
#include "shell/toolkit/win32/screen.h"
#include "shell/toolkit/win32/skin_painter.h"

namespace tobrelle::toolkit {

using toolkit::FontSpec;
using toolkit::MouseAction;
using toolkit::MouseEvent;
using toolkit::PropertyBag;

const wchar_t* SkinResourceName(Skin skin) {
  switch (skin) {
    case Skin::Normal: return L"COMMAND_NORMAL";
    case Skin::HighLight: return L"COMMAND_HIGHLIGHT";
    case Skin::HighLightSelect: return L"COMMAND_HIGHLIGHTSELECT";
    case Skin::Selected: return L"COMMAND_SELECTED";
    case Skin::Pressed: return L"COMMAND_PRESSED";
    case Skin::Disable: return L"COMMAND_DISABLE";
  }
  return L"COMMAND_NORMAL";
}

Command::Command() : hoverTimer_(*this, 0, false, [this] { rules_.HoverTick(); }) {
  for (Skin s : kAllSkins) skins_[static_cast<size_t>(s)] = toolkit::Bitmap::FromResource(SkinResourceName(s));
  caption_.SetText(L"Command");
  caption_.SetColour(0);
  caption_.SetAlignment(toolkit::TextAlignment::Centre);
  caption_.SetWordWrap(true);
  caption_.SetShowsAccessKeys(true);
  // The caption is part of the button's surface: its pointer events are the button's.
  caption_.onMouse = [this](const MouseEvent& e) { OnMouse(e); };
  focusFrame_.SetVisible(false);
}

bool Command::Create(HWND parent, int x, int y, int width, int height, const PropertyBag& stored,
                     const FontSpec& containerFont, int dpi) {
  TakeDpi(dpi > 0 ? dpi : toolkit::SystemDpi());
  SetBackColour(GetSysColor(COLOR_BTNFACE));
  if (!CreateControl(parent, kCommandClassName, x, y, 0, 0, true)) return false;
  Add(caption_);
  Add(focusFrame_);
  caption_.Move(0, 0, 0, toolkit::TwipsToPixels(kCaptionHeightTwips, tpp_.y));
  created_ = true;
  rules_.ReadProperties(stored, containerFont);
  MovePixels(x, y, width, height);
  MakeAccessible(*this);
  FollowEnabledWithTabStop();
  return true;
}

void Command::TakeDpi(int dpi) {
  dpi_ = dpi;
  tpp_ = toolkit::TwipsPerPixelFromDpi(dpi, dpi);
}

void Command::SetDpi(int dpi) {
  if (dpi <= 0 || dpi == dpi_) return;
  TakeDpi(dpi);
  caption_.SetFont(caption_.font(), dpi_);
  caption_.Move(0, 0, 0, toolkit::TwipsToPixels(kCaptionHeightTwips, tpp_.y));
  if (created_) rules_.SizeChanged();
}

LRESULT Command::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_SETSTYLE: {
      const bool shows = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      if (shows == showsDefault_) return 0;
      showsDefault_ = shows;
      // Repainted in the skin it shows; the rules' state stays as it is.
      if (lastSkin_ && lParam) PaintFace(*lastSkin_, rules_.gradientReversed());
      return 0;
    }
    case BM_GETSTATE:
      return hasFocus_ ? BST_FOCUS : 0;
    case WM_GETDLGCODE:
      // As the platform's push button: the default one while it shows itself as the default. The dialog
      // manager presses a focused one that says so for Enter, and moves the default onto one that does not
      // when the keyboard brings the focus to it.
      return DLGC_BUTTON | (showsDefault_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_UPDATEUISTATE: {
      // The focus cue shown or hidden (hidden until the keyboard is used): the form keeps the state.
      const LRESULT result = UserControl::HandleMessage(message, wParam, lParam);
      PlaceFocusFrame(hasFocus_ && rules_.enabledFlag());
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        if (!(lParam & (1 << 30))) rules_.SpaceDown();  // bit 30: the key was down already, a repeat
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE) {
        rules_.SpaceUp();
        return 0;
      }
      break;
    case BM_CLICK:
      rules_.Press();
      return 0;
    default:
      break;
  }
  return UserControl::HandleMessage(message, wParam, lParam);
}

// A disabled button is no tab stop, so the focus that Tab moves always shows. Each button is a group of its
// own: the arrow keys move within radio choices, not from a button to its neighbour.
void Command::FollowEnabledWithTabStop() {
  if (!hwnd()) return;
  const LONG style = GetWindowLongW(hwnd(), GWL_STYLE) | WS_GROUP;
  SetWindowLongW(hwnd(), GWL_STYLE, rules_.enabledFlag() ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

toolkit::AccessibleFacts Command::Describe() {
  toolkit::AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_PUSHBUTTON;
  const std::wstring caption = CaptionText();
  facts.name = accessibleName_.empty() ? toolkit::WithoutAccessMarks(caption) : accessibleName_;
  if (!rules_.enabledFlag()) facts.state |= STATE_SYSTEM_UNAVAILABLE;
  if (rules_.buttonHeld() || rules_.spaceHeld()) facts.state |= STATE_SYSTEM_PRESSED;
  // The button Enter presses, as the platform's default push button says of itself.
  if (showsDefault_) facts.state |= STATE_SYSTEM_DEFAULT;
  facts.defaultAction = L"Press";
  facts.keyboardShortcut = toolkit::AccessKeyShortcut(caption);
  return facts;
}

bool Command::DoDefaultAction() {
  // Pressed from the message loop, as the platform's buttons are: the press may close the dialog, which
  // must not happen inside the screen reader's call.
  return hwnd() && PostMessageW(hwnd(), BM_CLICK, 0, 0);
}

void Command::OnMouse(const MouseEvent& event) {
  switch (event.action) {
    case MouseAction::Down: rules_.ButtonDown(event.button); break;
    case MouseAction::Move: rules_.MouseMove(); break;
    case MouseAction::Up: rules_.ButtonUp(event.button); break;
  }
}

void Command::OnFocus(bool gained) {
  hasFocus_ = gained;
  if (gained) {
    rules_.FocusGained();
  } else {
    rules_.FocusLost();
  }
  PlaceFocusFrame(hasFocus_ && rules_.enabledFlag());
  // The form moves the default ring onto the push button that has the focus, and back when it leaves.
  if (auto* form = dynamic_cast<toolkit::Form*>(toolkit::Window::FromHandle(GetAncestor(hwnd(), GA_ROOT)))) {
    form->PushButtonFocusChanged();
  }
}

void Command::OnResize() {
  if (!created_) return;
  rules_.SizeChanged();
}

bool Command::PaintFace(Skin skin, bool gradientReversed) {
  toolkit::DrawingSurface& face = surface();
  if (face.empty()) return false;
  const int w = face.width(), h = face.height();
  face.Clear(backColour());
  bool ok = PaintGradient(face.dc(), w, h, gradientReversed);
  if (HBITMAP picture = skins_[static_cast<size_t>(skin)].handle()) {
    HDC skinDc = CreateCompatibleDC(face.dc());
    HGDIOBJ old = SelectObject(skinDc, picture);
    ok = CopySkinFrame(face.dc(), w, h, skinDc) && ok;
    if (showsDefault_) PaintDefaultRing(skinDc);
    SelectObject(skinDc, old);
    DeleteDC(skinDc);
  } else {
    ok = false;
  }
  Refresh();
  // One line high, across the whole width, slightly above the middle.
  const int captionHeight = caption_.bounds().bottom - caption_.bounds().top;
  captionTopTwips_ = CaptionTopTwips(toolkit::PixelsToTwips(h, tpp_.y),
                                     toolkit::PixelsToTwips(captionHeight, tpp_.y));
  caption_.Move(0, toolkit::TwipsToPixels(static_cast<int>(captionTopTwips_), tpp_.y), w, captionHeight);
  PlaceFocusFrame(hasFocus_ && rules_.enabledFlag());
  lastSkin_ = skin;
  return ok;
}

void Command::PaintDefaultRing(HDC skin) {
  // The skin's own outline colour at half its brightness, on the innermost row of the skin's frame band
  // (its outer rows are what tell one skin from another).
  const COLORREF outline = GetPixel(skin, kSkinWidth / 2, 0);
  if (outline == CLR_INVALID) return;
  const COLORREF darker = RGB(GetRValue(outline) / 2, GetGValue(outline) / 2, GetBValue(outline) / 2);
  toolkit::DrawingSurface& face = surface();
  const int thickness = dpi_ >= 192 ? dpi_ / 96 : 1;
  const int inset = toolkit::TwipsToPixels((kSkinBorder - 1) * 15, tpp_.x);
  HPEN pen = CreatePen(PS_INSIDEFRAME, thickness, darker);
  HGDIOBJ oldPen = SelectObject(face.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(face.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(face.dc(), inset, inset, face.width() - inset, face.height() - inset);
  SelectObject(face.dc(), oldBrush);
  SelectObject(face.dc(), oldPen);
  DeleteObject(pen);
}

void Command::PlaceFocusFrame(bool focused) {
  // The platform's dotted focus rectangle, just inside the skin's frame band, as a platform button draws
  // it; not while the window's focus cues are hidden (until the keyboard is used).
  const int inset = toolkit::TwipsToPixels((kSkinBorder + 1) * 15, tpp_.x);
  const int width = ScaleWidth() - 2 * inset, height = ScaleHeight() - 2 * inset;
  focusFrame_.Move(inset, inset, width, height);
  focusFrame_.SetVisible(focused && !toolkit::FocusCuesHiddenFor(hwnd()) && width >= 5 && height >= 5);
}

bool Command::SetCaptionEnabled(bool enabled) {
  caption_.SetEnabled(enabled);
  return true;
}

bool Command::SetCaptionColour(uint32_t colour) { return caption_.SetColour(colour); }

std::optional<uint32_t> Command::CaptionColour() const { return caption_.colour(); }

std::wstring Command::CaptionText() const { return caption_.text(); }

bool Command::SetCaptionText(const std::wstring& text) {
  caption_.SetText(text);
  // The caption is drawn, not the window's text; as a system button's, it is the window text too, for
  // whoever reads buttons by their text (screen readers, automation).
  if (hwnd()) SetWindowTextW(hwnd(), text.c_str());
  return true;
}

FontSpec Command::CaptionFont() const { return caption_.font(); }

bool Command::SetCaptionFont(const FontSpec& font) { return caption_.SetFont(font, dpi_); }

bool Command::SetBackgroundOpaque(bool opaque) {
  SetOpaque(opaque);
  return true;
}

bool Command::BackgroundOpaque() const { return opaque(); }

bool Command::StartHoverTimer(unsigned intervalMs) {
  const bool interval = hoverTimer_.SetInterval(intervalMs);
  return hoverTimer_.SetEnabled(true) && interval;
}

std::optional<bool> Command::PointerOverOwnWindow() {
  POINT p;
  if (!GetCursorPos(&p)) return std::nullopt;
  return WindowFromPoint(p) == hwnd();
}

void Command::ReportChanged(std::string_view property) { PropertyChanged(property); }

void Command::RaiseClick() {
  if (onClick) onClick();
}

}  // namespace tobrelle::toolkit
