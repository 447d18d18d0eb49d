/*
 * Answers the zoom's platform calls with user32 functions, turning the system's POINT and RECT
 * into the core's own types and back. A failed query comes back as an empty optional, so callers
 * can tell it from a real position at 0,0.
 */
#include "shell/dialog/win32/win32_cursor_zoom.h"

#include <windows.h>

namespace tobrelle::dialog {

std::optional<ScreenPoint> Win32ZoomPlatform::CursorPosition() {
  POINT p{};
  if (!GetCursorPos(&p)) return std::nullopt;
  return ScreenPoint{p.x, p.y};
}

std::optional<ScreenRect> Win32ZoomPlatform::WindowRect(std::uintptr_t window) {
  RECT r{};
  if (!GetWindowRect(reinterpret_cast<HWND>(window), &r)) return std::nullopt;
  return ScreenRect{r.left, r.top, r.right, r.bottom};
}

void Win32ZoomPlatform::AnimateRects(std::uintptr_t window, int animation, const ScreenRect& from,
                                     const ScreenRect& to) {
  const RECT f{from.left, from.top, from.right, from.bottom};
  const RECT t{to.left, to.top, to.right, to.bottom};
  DrawAnimatedRects(reinterpret_cast<HWND>(window), animation, &f, &t);
}

}  // namespace tobrelle::dialog
