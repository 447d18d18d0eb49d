#include "user_control.h"

namespace tobrelle::toolkit {

bool UserControl::CreateControl(HWND parent, const wchar_t* className, int x, int y, int width, int height,
                                bool tabStop) {
  takesFocusOnClick = tabStop;
  WindowSpec spec;
  spec.className = className;
  spec.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (tabStop ? WS_TABSTOP : 0);
  spec.x = x;
  spec.y = y;
  spec.width = width;
  spec.height = height;
  spec.parent = parent;
  return CreateWindowFromSpec(spec);
}

}  // namespace tobrelle::toolkit
