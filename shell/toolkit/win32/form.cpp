#include "shell/toolkit/win32/form.h"

#include <oleacc.h>

#include <vector>

#include "shell/toolkit/win32/message_loop.h"
#include "shell/toolkit/win32/screen.h"
#include "shell/toolkit/win32/window_frame.h"

namespace tobrelle::toolkit {

namespace {

// WM_GETDPISCALEDSIZE, which Windows 10 1703 sends and the headers declare only for programs that need that
// version; the shell runs on older systems too, which never send it.
constexpr UINT kGetDpiScaledSize = 0x02E4;

// The thread's other windows that a modal form disables while it is shown.
struct ModalWalk {
  HWND self;
  std::vector<HWND>* disabled;
};

// A named CALLBACK rather than a lambda: on 32-bit x86 the enumeration procedure must be __stdcall.
BOOL CALLBACK DisableOtherWindow(HWND w, LPARAM p) {
  auto* walk = reinterpret_cast<ModalWalk*>(p);
  if (w != walk->self && IsWindowVisible(w) && IsWindowEnabled(w)) {
    EnableWindow(w, FALSE);
    walk->disabled->push_back(w);
  }
  return TRUE;
}

// Posted to itself: the default button to be shown where Enter now goes.
constexpr UINT kShowDefaultMessage = WM_APP + 0x2F0;
constexpr LRESULT kPushButtonCodes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

LRESULT DialogCodeOf(HWND w) { return SendMessageW(w, WM_GETDLGCODE, 0, 0); }

// Every push button of the form shows itself as the default or not, as it is the one or not.
struct DefaultWalk {
  HWND shown;
};

BOOL CALLBACK ShowDefaultOnOne(HWND w, LPARAM p) {
  const HWND shown = reinterpret_cast<DefaultWalk*>(p)->shown;
  const LRESULT code = DialogCodeOf(w);
  if ((code & DLGC_DEFPUSHBUTTON) && w != shown) SendMessageW(w, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if ((code & DLGC_UNDEFPUSHBUTTON) && w == shown) SendMessageW(w, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  return TRUE;
}

BOOL CALLBACK TellUiState(HWND w, LPARAM update) {
  SendMessageW(w, WM_UPDATEUISTATE, static_cast<WPARAM>(update), 0);
  return TRUE;
}

DWORD StyleOf(const FormStyle& s) {
  DWORD style = WS_CLIPCHILDREN;
  switch (s.border) {
    case BorderStyle::None: style |= WS_POPUP; break;
    case BorderStyle::FixedSingle: style |= WS_OVERLAPPED | WS_CAPTION; break;
    case BorderStyle::Sizable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
  }
  if (s.border != BorderStyle::None && s.controlBox) {
    style |= WS_SYSMENU;
    if (s.minButton) style |= WS_MINIMIZEBOX;
    if (s.maxButton) style |= WS_MAXIMIZEBOX;
  }
  return style;
}

}  // namespace

bool Form::Create(const FormStyle& style, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  dpi_ = SystemDpi();
  tpp_ = TwipsPerPixelFromDpi(dpi_, dpi_);
  SetBackColour(style.backColour);
  WindowSpec spec;
  spec.className = style.className;
  spec.classStyle = style.classStyle;
  spec.title = style.caption;
  spec.style = StyleOf(style);
  spec.exStyle = WS_EX_CONTROLPARENT | (style.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW);
  spec.x = TwipsToPixels(leftTwips, tpp_.x);
  spec.y = TwipsToPixels(topTwips, tpp_.y);
  spec.width = TwipsToPixels(widthTwips, tpp_.x);
  spec.height = TwipsToPixels(heightTwips, tpp_.y);
  if (!CreateWindowFromSpec(spec)) return false;
  caption_ = style.caption;
  dialog_ = style.dialog;
  if (dialog_) MakeAccessible(*this);
  // Made where the system DPI put it; on a monitor of another scale it is laid out for that one's.
  if (const int dpi = WindowDpi(hwnd()); dpi != dpi_) {
    TakeDpi(dpi);
    MoveTwips(leftTwips, topTwips, widthTwips, heightTwips);
  }
  return true;
}

void Form::TakeDpi(int dpi) {
  dpi_ = dpi;
  tpp_ = TwipsPerPixelFromDpi(dpi, dpi);
  OnDpiChanged();
}

void Form::FollowMonitorDpi() {
  const int dpi = WindowDpi(hwnd());
  if (!hwnd() || dpi == dpi_) return;
  const int width = WidthTwips(), height = HeightTwips();
  const RECT was = RectInParent();
  TakeDpi(dpi);
  // About the same middle: the size in pixels changes, the place it was put stays.
  SIZE size = OuterSizeAt(dpi, dpi);
  if (size.cx == 0) size = {TwipsToPixels(width, tpp_.x), TwipsToPixels(height, tpp_.y)};
  MovePixels((was.left + was.right - size.cx) / 2, (was.top + was.bottom - size.cy) / 2, size.cx, size.cy);
}

SIZE Form::OuterSizeAt(int dpi, int frameDpi) const {
  const SIZE client = ClientSizeAt(dpi);
  if (!hwnd() || client.cx <= 0 || client.cy <= 0) return {0, 0};
  return OuterSizeAroundClient(hwnd(), client.cx, client.cy, frameDpi);
}

void Form::FitToClient() {
  // The frame at the DPI the system draws the window's frame at: the form's own, unless the form was told
  // of a scale its window has not taken.
  const SIZE size = OuterSizeAt(dpi_, WindowDpi(hwnd()));
  if (size.cx == 0) return;
  const RECT was = RectInParent();
  MovePixels(was.left, was.top, size.cx, size.cy);
}

void Form::SetDefaultButton(HWND button) {
  defaultButton_ = button;
  if (button) SetWindowLongPtrW(button, GWLP_ID, IDOK);
  ShowDefaultWhereEnterGoes();
}

void Form::PushButtonFocusChanged() {
  if (defaultCheckPosted_ || !hwnd()) return;
  defaultCheckPosted_ = PostMessageW(hwnd(), kShowDefaultMessage, 0, 0) != FALSE;
}

void Form::ShowDefaultWhereEnterGoes() {
  if (!hwnd()) return;
  HWND focus = GetFocus();
  const bool focusOnPushButton = focus && IsChild(hwnd(), focus) && (DialogCodeOf(focus) & kPushButtonCodes);
  DefaultWalk walk{focusOnPushButton ? focus : defaultButton_};
  EnumChildWindows(hwnd(), ShowDefaultOnOne, reinterpret_cast<LPARAM>(&walk));
}

void Form::SetCancelButton(HWND button) {
  cancelButton_ = button;
  if (button) SetWindowLongPtrW(button, GWLP_ID, IDCANCEL);
}

bool Form::PressButton(HWND button) {
  if (!button || !IsChild(hwnd(), button)) return false;
  SendMessageW(button, BM_CLICK, 0, 0);
  return true;
}

// The dialog manager (IsDialogMessage) turns Enter into the command of the focused push button, or of the
// default button (DM_GETDEFID), and Escape into IDCANCEL; each names its button, or only its number.
LRESULT Form::OnDialogCommand(WPARAM wParam, LPARAM lParam) {
  if (PressButton(reinterpret_cast<HWND>(lParam))) return 0;
  if (LOWORD(wParam) == IDOK) PressButton(defaultButton_);
  if (LOWORD(wParam) == IDCANCEL) PressButton(cancelButton_);
  return 0;
}

AccessibleFacts Form::Describe() {
  AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_DIALOG;
  facts.name = caption_;
  return facts;
}

void Form::MoveTwips(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
  MovePixels(TwipsToPixels(leftTwips, tpp_.x), TwipsToPixels(topTwips, tpp_.y), TwipsToPixels(widthTwips, tpp_.x),
             TwipsToPixels(heightTwips, tpp_.y));
}

int Form::WidthTwips() const {
  const RECT r = RectInParent();
  return PixelsToTwips(r.right - r.left, tpp_.x);
}
int Form::HeightTwips() const {
  const RECT r = RectInParent();
  return PixelsToTwips(r.bottom - r.top, tpp_.y);
}

void Form::Show() {
  if (!hwnd()) return;
  InitializeFocusCues();
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  UpdateWindow(hwnd());
}

void Form::InitializeFocusCues() {
  // As the dialog manager does for a dialog: the focus rectangles hidden when the form comes up, unless the
  // user asked to see them always; the first key that moves the focus shows them (message_loop.cpp).
  if (!IsWindowVisible(hwnd())) SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
}

void Form::ChangeFocusCues(WORD action, WORD cues) {
  bool hidden = focusCuesHidden_;
  if (action == UIS_INITIALIZE) {
    BOOL alwaysShown = FALSE;
    hidden = !(SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &alwaysShown, 0) && alwaysShown);
  } else if (cues & UISF_HIDEFOCUS) {
    hidden = action == UIS_SET;
  }
  if (hidden == focusCuesHidden_) return;
  focusCuesHidden_ = hidden;
  // Every window of the form hears of it (the platform's controls keep a state of their own as well).
  const WPARAM update = MAKEWPARAM(hidden ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS);
  EnumChildWindows(hwnd(), TellUiState, static_cast<LPARAM>(update));
}

bool FocusCuesHiddenFor(HWND control) {
  auto* form = dynamic_cast<Form*>(Window::FromHandle(control ? GetAncestor(control, GA_ROOT) : nullptr));
  return form && form->focusCuesHidden();
}

void Form::ShowWithoutActivating() {
  if (!hwnd()) return;
  ShowWindow(hwnd(), SW_SHOWNA);
  UpdateWindow(hwnd());
}

void Form::ShowModal() {
  if (!hwnd()) return;
  AccessibilityApartment apartment;
  activeBeforeModal_ = GetActiveWindow();
  ModalWalk walk{hwnd(), &modalDisabled_};
  EnumThreadWindows(GetCurrentThreadId(), DisableOtherWindow, reinterpret_cast<LPARAM>(&walk));
  Show();
  RunMessageLoopWhile([this] { return hwnd() != nullptr && IsWindowVisible(hwnd()); });
  EnableModalDisabled();  // hidden rather than unloaded: the others are enabled here
}

void Form::EnableModalDisabled() {
  for (HWND w : modalDisabled_) {
    if (IsWindow(w)) EnableWindow(w, TRUE);
  }
  modalDisabled_.clear();
}

void Form::Unload() {
  if (!hwnd() || unloading_) return;
  unloading_ = true;
  OnUnload();
  unloading_ = false;
  // A window that is disabled cannot be activated: were the others enabled only after this one had gone,
  // the system would find no window to activate, and the keyboard would be nowhere.
  HWND reactivate = nullptr;
  if (!modalDisabled_.empty()) {
    EnableModalDisabled();
    if (GetActiveWindow() == hwnd() && activeBeforeModal_ && IsWindow(activeBeforeModal_)) {
      reactivate = activeBeforeModal_;
    }
  }
  DestroyOwnWindow();
  if (reactivate) SetActiveWindow(reactivate);
}

void Form::SetIcon(HICON icon) {
  if (!hwnd()) return;
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Unload();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
      } else {
        HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(hwnd(), lastFocus_)
                          ? lastFocus_
                          : GetNextDlgTabItem(hwnd(), nullptr, FALSE);
        SetFocus(target ? target : hwnd());
      }
      return 0;
    case kGetDpiScaledSize: {
      // Asked before WM_DPICHANGED (per-monitor awareness v2): a form that keeps its client area names its
      // size at the new DPI, which the system's suggestion then takes, rather than its outer size scaled.
      const int dpi = static_cast<int>(wParam);
      const SIZE size = OuterSizeAt(dpi, dpi);
      if (size.cx == 0 || lParam == 0) break;
      *reinterpret_cast<SIZE*>(lParam) = size;
      return TRUE;
    }
    case WM_DPICHANGED: {
      // Moved onto a monitor of another scale, or the scale changed: laid out again for the new DPI, in
      // the rectangle the system suggests for it; a form that keeps its client area takes its corner alone
      // (a system that asks no WM_GETDPISCALEDSIZE scales the outer size, frame and all).
      TakeDpi(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      if (suggested) {
        // The frame as the system draws it: at the new DPI once the window is on its monitor.
        SIZE size = OuterSizeAt(dpi_, WindowDpi(hwnd()));
        if (size.cx == 0) size = {suggested->right - suggested->left, suggested->bottom - suggested->top};
        SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_CHANGEUISTATE:
      // Sent to the form by its own code, by the platform's dialog manager and by its windows: the form
      // keeps the state of its focus cues itself, as not every system keeps it for a window.
      ChangeFocusCues(LOWORD(wParam), HIWORD(wParam));
      break;
    case kShowDefaultMessage:
      defaultCheckPosted_ = false;
      ShowDefaultWhereEnterGoes();
      return 0;
    case DM_GETDEFID:
      if (dialog_ && defaultButton_) return MAKELRESULT(IDOK, DC_HASDEFID);
      break;
    case WM_COMMAND:
      // Enter on a focused push button presses it in any form; a dialog's default and cancel buttons
      // answer the numbers alone.
      if (HIWORD(wParam) == BN_CLICKED) return OnDialogCommand(wParam, lParam);
      break;
    case WM_NEXTDLGCTL: {
      // Tab and Shift+Tab, as the dialog manager asks a window that is not a dialog to move the focus.
      HWND target = lParam ? reinterpret_cast<HWND>(wParam)
                           : GetNextDlgTabItem(hwnd(), GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (target) SetFocus(target);
      return 0;
    }
    default:
      break;
  }
  return Container::HandleMessage(message, wParam, lParam);
}

bool Panel::Create(HWND parent, int x, int y, int width, int height, COLORREF backColour) {
  SetBackColour(backColour);
  WindowSpec spec = ChildWindowSpec(L"Tobrelle.Panel", WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, parent, x, y,
                                    width, height);
  spec.exStyle = WS_EX_CONTROLPARENT;
  return CreateWindowFromSpec(spec);
}

}  // namespace tobrelle::toolkit
