#pragma once
// The dialog's zoom on Windows: the pointer from GetCursorPos, the window from GetWindowRect, and the
// system's caption animation, DrawAnimatedRects.

#include "shell/dialog/core/cursor_zoom.h"

namespace tobrelle::dialog {

class Win32ZoomPlatform final : public ZoomPlatform {
 public:
  std::optional<ScreenPoint> CursorPosition() override;
  std::optional<ScreenRect> WindowRect(std::uintptr_t window) override;
  void AnimateRects(std::uintptr_t window, int animation, const ScreenRect& from, const ScreenRect& to) override;
};

}  // namespace tobrelle::dialog
