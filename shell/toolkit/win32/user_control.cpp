/*
 * Creates a control's child window, with tabStop deciding both whether Tab reaches it and whether
 * a click gives it the focus.
 */
#include "shell/toolkit/win32/user_control.h"

namespace tobrelle::toolkit {

bool UserControl::CreateControl(HWND parent, const wchar_t* className, int x, int y, int width, int height,
                                bool tabStop) {
  takesFocusOnClick = tabStop;
  return CreateWindowFromSpec(ChildWindowSpec(className, WS_VISIBLE | WS_CLIPSIBLINGS | (tabStop ? WS_TABSTOP : 0),
                                              parent, x, y, width, height));
}

}  // namespace tobrelle::toolkit
