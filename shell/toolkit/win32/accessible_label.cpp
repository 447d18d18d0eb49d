#include "shell/toolkit/win32/accessible_label.h"

#include <oleacc.h>

#include "shell/toolkit/core/access_key.h"

namespace tobrelle::toolkit {

bool AccessibleLabel::Create(Container& container, const Label& label, LabelAccessKey key) {
  label_ = &label;
  key_ = key;
  const RECT at = label.bounds();
  // Disabled, the dialog manager passes it by when it moves the focus or looks for access keys. Enabled
  // (never a tab stop), it finds the access key in the window's text and moves on to the next control.
  const DWORD style = key == LabelAccessKey::None ? WS_VISIBLE | WS_DISABLED : WS_VISIBLE;
  if (!CreateWindowFromSpec(ChildWindowSpec(L"Tobrelle.LabelReader", style, container.hwnd(), at.left, at.top, 0, 0))) {
    return false;
  }
  if (key != LabelAccessKey::None) SetWindowTextW(hwnd(), label.text().c_str());
  MakeAccessible(*this);
  return true;
}

LRESULT AccessibleLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  if (message == WM_GETDLGCODE && key_ != LabelAccessKey::None) return DLGC_STATIC;
  return Container::HandleMessage(message, wParam, lParam);
}

AccessibleFacts AccessibleLabel::Describe() {
  AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_STATICTEXT;
  facts.name = label_->showsAccessKeys() ? WithoutAccessMarks(label_->text()) : label_->text();
  if (facts.name.empty()) facts.name = emptyName_;
  facts.state = STATE_SYSTEM_READONLY;
  if (key_ != LabelAccessKey::None) facts.keyboardShortcut = AccessKeyShortcut(label_->text());
  RECT drawn = label_->bounds();
  MapWindowPoints(GetParent(hwnd()), nullptr, reinterpret_cast<POINT*>(&drawn), 2);
  facts.screenBounds = drawn;
  return facts;
}

}  // namespace tobrelle::toolkit
