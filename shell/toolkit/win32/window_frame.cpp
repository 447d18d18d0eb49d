/*
 * Works out a window's outer size from the wanted client size by letting the system grow a
 * rectangle by the frame for the window's current styles and menu.
 */
#include "shell/toolkit/win32/window_frame.h"

namespace tobrelle::toolkit {
namespace {

using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Looked up once: the call came with Windows 10 (1607), and the shell also runs on systems before it.
AdjustForDpiFunction AdjustForDpiCall() {
  static const auto call = reinterpret_cast<AdjustForDpiFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  return call;
}

}  // namespace

SIZE OuterSizeAroundClient(HWND window, int width, int height, int dpi) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  RECT frame{0, 0, width, height};
  const BOOL hasMenu = GetMenu(window) != nullptr;
  const AdjustForDpiFunction forDpi = AdjustForDpiCall();
  if (!forDpi || !forDpi(&frame, style, hasMenu, exStyle, static_cast<UINT>(dpi))) {
    // The failed call may have altered the rectangle, so it starts afresh.
    frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, style, hasMenu, exStyle);
  }
  // The frame grows outwards from the origin, so left and top are usually negative: -8, -31, 308,
  // 208 around 300 x 200 gives 316 x 239.
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace tobrelle::toolkit
