#include "shell/toolkit/win32/command.h"

#include <oleacc.h>

#include "shell/toolkit/core/access_key.h"
#include "shell/toolkit/core/skin_geometry.h"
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

Command::Command() : tmrMouse_(*this, 0, false, [this] { rules_.HoverTick(); }) {
  for (Skin s : kAllSkins) skins_[static_cast<size_t>(s)] = toolkit::Bitmap::FromResource(SkinResourceName(s));
  lblMsg_.SetText(L"Command");
  lblMsg_.SetColour(0);
  lblMsg_.SetAlignment(toolkit::TextAlignment::Centre);
  lblMsg_.SetWordWrap(true);
  lblMsg_.SetShowsAccessKeys(true);
  // The caption is part of the button's surface: its pointer events are the button's.
  lblMsg_.onMouse = [this](const MouseEvent& e) { OnMouse(e); };
  for (toolkit::Line* line : {&leftLine_, &topLine_, &rightLine_, &bottomLine_}) {
    line->SetStyle(toolkit::LineStyle::Dotted);
    line->SetMode(toolkit::LineMode::Invert);
    line->SetVisible(false);
  }
}

bool Command::Create(HWND parent, int x, int y, int width, int height, const PropertyBag& stored,
                     const FontSpec& containerFont) {
  tpp_ = toolkit::ScreenTwipsPerPixel();
  SetBackColour(GetSysColor(COLOR_BTNFACE));
  if (!CreateControl(parent, kCommandClassName, x, y, 0, 0, true)) return false;
  Add(lblMsg_);
  for (toolkit::Line* line : {&leftLine_, &topLine_, &rightLine_, &bottomLine_}) Add(*line);
  lblMsg_.Move(0, 0, 0, toolkit::TwipsToPixels(kCaptionHeightTwips, tpp_.y));
  created_ = true;
  rules_.ReadProperties(stored, containerFont);
  MovePixels(x, y, width, height);
  MakeAccessible(*this);
  FollowEnabledWithTabStop();
  return true;
}

LRESULT Command::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // A focused push button is the one Enter presses.
      return DLGC_BUTTON | (GetFocus() == hwnd() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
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
  if (gained) {
    rules_.FocusGained();
  } else {
    rules_.FocusLost();
  }
}

void Command::OnResize() {
  if (!created_) return;
  const int w = ScaleWidth(), h = ScaleHeight();
  leftLine_.SetPoints(0, 0, 0, h - 1);
  topLine_.SetPoints(0, 0, w - 1, 0);
  rightLine_.SetPoints(w - 1, 0, w - 1, h - 1);
  bottomLine_.SetPoints(0, h - 1, w - 1, h - 1);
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
    SelectObject(skinDc, old);
    DeleteDC(skinDc);
  } else {
    ok = false;
  }
  Refresh();
  // One line high, across the whole width, slightly above the middle.
  const int captionHeight = lblMsg_.bounds().bottom - lblMsg_.bounds().top;
  captionTopTwips_ = CaptionTopTwips(toolkit::PixelsToTwips(h, tpp_.y),
                                     toolkit::PixelsToTwips(captionHeight, tpp_.y));
  lblMsg_.Move(0, toolkit::TwipsToPixels(static_cast<int>(captionTopTwips_), tpp_.y), w, captionHeight);
  // The focus shows only through the skins: the dotted frame is never shown.
  for (toolkit::Line* line : {&leftLine_, &topLine_, &rightLine_, &bottomLine_}) line->SetVisible(false);
  lastSkin_ = skin;
  return ok;
}

bool Command::SetCaptionEnabled(bool enabled) {
  lblMsg_.SetEnabled(enabled);
  return true;
}

bool Command::SetCaptionColour(uint32_t colour) { return lblMsg_.SetColour(colour); }

std::optional<uint32_t> Command::CaptionColour() const { return lblMsg_.colour(); }

std::wstring Command::CaptionText() const { return lblMsg_.text(); }

bool Command::SetCaptionText(const std::wstring& text) {
  lblMsg_.SetText(text);
  // The caption is drawn, not the window's text; as a system button's, it is the window text too, for
  // whoever reads buttons by their text (screen readers, automation).
  if (hwnd()) SetWindowTextW(hwnd(), text.c_str());
  return true;
}

FontSpec Command::CaptionFont() const { return lblMsg_.font(); }

bool Command::SetCaptionFont(const FontSpec& font) { return lblMsg_.SetFont(font); }

bool Command::SetBackgroundOpaque(bool opaque) {
  SetOpaque(opaque);
  return true;
}

bool Command::BackgroundOpaque() const { return opaque(); }

bool Command::StartHoverTimer(unsigned intervalMs) {
  const bool interval = tmrMouse_.SetInterval(intervalMs);
  return tmrMouse_.SetEnabled(true) && interval;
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
