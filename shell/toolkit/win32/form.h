#pragma once
// A top-level window of the shell, laid out in twips at the DPI of the monitor it stands on. Created hidden;
// shown modelessly or modally.
// Closing it (the close box, Unload) runs its unload step and destroys the window; the C++ object stays
// until its owner lets it go, so a handler may unload the form it belongs to.

#include <string>
#include <vector>

#include "shell/toolkit/win32/container.h"

namespace tobrelle::toolkit {

enum class BorderStyle { None, FixedSingle, Sizable };

struct FormStyle {
  const wchar_t* className = L"Tobrelle.Form";
  std::wstring caption;
  BorderStyle border = BorderStyle::FixedSingle;
  bool controlBox = true;  // the close box and system menu
  bool minButton = false;
  bool maxButton = false;
  bool showInTaskbar = true;
  COLORREF backColour = RGB(192, 192, 192);
  UINT classStyle = 0;  // CS_* bits of the form's class
  // A dialog box to the keyboard and to screen readers: Enter and Escape press its default and cancel
  // buttons, and it reads as a dialog named by its caption.
  bool dialog = false;
};

class Form : public Container, private AccessibleDescriber {
 public:
  // Outer position and size in twips; the form stays hidden.
  bool Create(const FormStyle& style, int leftTwips, int topTwips, int widthTwips, int heightTwips);

  void MoveTwips(int leftTwips, int topTwips, int widthTwips, int heightTwips);
  int WidthTwips() const;
  int HeightTwips() const;
  TwipsPerPixel twipsPerPixel() const { return tpp_; }
  // The DPI the form is laid out for: its monitor's (WindowDpi), followed through WM_DPICHANGED.
  int dpi() const { return dpi_; }
  // Takes on the DPI of the monitor the form now stands on, where that is another than the one it is laid
  // out for (a move by the program, which the system reports with no WM_DPICHANGED on systems before
  // per-monitor DPI), keeping its size in twips, or its client area (ClientSizeAt).
  void FollowMonitorDpi();
  // Sizes a form that keeps its client area (ClientSizeAt) around it at its DPI, its frame as the system
  // draws it for the form's style; the top left corner stays.
  void FitToClient();

  void Show();
  // Shows the form without activating it or bringing it forward: for a form that lives inside another
  // program's window.
  void ShowWithoutActivating();
  // Shows the form and runs its own message loop until the form has been unloaded or hidden; every other
  // window of the thread is disabled meanwhile. A WM_QUIT that arrives is passed on to the outer loop.
  // When it is unloaded, the window that was active before it is enabled again before the form goes, and
  // active again after, with the keyboard where it was (the form's own focus is the one it had).
  void ShowModal();
  // Runs the unload step, then destroys the window.
  void Unload();

  void SetIcon(HICON icon);
  // The control that gets the focus when the form is first activated (default: the first tab stop).
  void SetInitialFocus(HWND control) { lastFocus_ = control; }
  // A dialog's buttons for Enter and Escape, as the platform's dialog manager finds them (IDOK, IDCANCEL):
  // Enter presses the default button unless a push button has the focus, which it then presses.
  // The buttons are pressed with BM_CLICK, as the dialog manager presses a button.
  void SetDefaultButton(HWND button);
  void SetCancelButton(HWND button);
  // A push button of the form took the focus or lost it. As in the platform's dialogs, the button Enter
  // presses shows itself as the default (BM_SETSTYLE with BS_DEFPUSHBUTTON), and it alone: the focused push
  // button, else the default button. Shown once the focus change is over, so that it also undoes what the
  // dialog manager makes of a change it took part in.
  void PushButtonFocusChanged();
  // Whether the form's focus cues are hidden: from when it is first shown after a mouse action, where the
  // user has not asked to see them always, until a key moves the focus (WM_CHANGEUISTATE). The form keeps
  // the state and tells its windows of each change (WM_UPDATEUISTATE), as the platform's windows keep it.
  bool focusCuesHidden() const { return focusCuesHidden_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void OnUnload() {}
  // The form's DPI has changed (dpi(), twipsPerPixel()): lay the controls out again, fonts and pictures
  // made for it. The form's own size follows.
  virtual void OnDpiChanged() {}
  // The size in pixels of the client area the form keeps at `dpi`, its frame around it: at every DPI, on
  // every system, whatever the height of its caption and the width of its borders. {0, 0}, the default,
  // keeps the form's outer size in twips instead.
  virtual SIZE ClientSizeAt(int /*dpi*/) const { return {0, 0}; }

 private:
  AccessibleFacts Describe() override;
  bool PressButton(HWND button);
  LRESULT OnDialogCommand(WPARAM wParam, LPARAM lParam);
  void EnableModalDisabled();
  void TakeDpi(int dpi);
  // The outer size of a form that keeps its client area, laid out at `dpi`, its frame drawn at `frameDpi`;
  // {0, 0} for one that keeps its twips.
  SIZE OuterSizeAt(int dpi, int frameDpi) const;

  TwipsPerPixel tpp_;
  int dpi_ = 96;
  std::wstring caption_;
  bool dialog_ = false;
  HWND defaultButton_ = nullptr;
  HWND cancelButton_ = nullptr;
  bool defaultCheckPosted_ = false;
  bool focusCuesHidden_ = false;
  void ChangeFocusCues(WORD action, WORD cues);
  void ShowDefaultWhereEnterGoes();
  void InitializeFocusCues();
  HWND lastFocus_ = nullptr;
  bool unloading_ = false;
  // While shown modally: the windows it disabled and the one that was active before it.
  std::vector<HWND> modalDisabled_;
  HWND activeBeforeModal_ = nullptr;
};

// Whether the focus cues of the form `control` stands in are hidden (false outside a form).
bool FocusCuesHiddenFor(HWND control);

// A child window with its own persistent surface, holding controls of its own (a picture box).
class Panel : public Container {
 public:
  bool Create(HWND parent, int x, int y, int width, int height, COLORREF backColour);
};

}  // namespace tobrelle::toolkit
