#include "shell/toolkit/win32/accessible_label.h"

#include <oleacc.h>

#include "shell/toolkit/core/access_key.h"

namespace tobrelle::toolkit {

bool AccessibleLabel::Create(Container& container, const Label& label) {
  label_ = &label;
  const RECT at = label.bounds();
  // Disabled: the dialog manager passes it by when it moves the focus or looks for access keys.
  if (!CreateWindowFromSpec(ChildWindowSpec(L"Tobrelle.LabelReader", WS_VISIBLE | WS_DISABLED, container.hwnd(), at.left,
                                            at.top, 0, 0))) {
    return false;
  }
  MakeAccessible(*this);
  return true;
}

LRESULT AccessibleLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return Container::HandleMessage(message, wParam, lParam);
}

AccessibleFacts AccessibleLabel::Describe() {
  AccessibleFacts facts;
  facts.role = ROLE_SYSTEM_STATICTEXT;
  facts.name = label_->showsAccessKeys() ? WithoutAccessMarks(label_->text()) : label_->text();
  facts.state = STATE_SYSTEM_READONLY;
  RECT drawn = label_->bounds();
  MapWindowPoints(GetParent(hwnd()), nullptr, reinterpret_cast<POINT*>(&drawn), 2);
  facts.screenBounds = drawn;
  return facts;
}

}  // namespace tobrelle::toolkit
