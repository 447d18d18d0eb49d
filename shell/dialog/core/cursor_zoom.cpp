#include "shell/dialog/core/cursor_zoom.h"

#include <limits>

namespace tobrelle::dialog {
namespace {

bool Fits16(long v) { return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max(); }

ScreenRect PointRect(SavedCursorPoint p) { return {p.x, p.y, p.x, p.y}; }

// A window whose rectangle cannot be had still animates, from or to an empty rectangle at the origin,
// as the system would with a rectangle that was never filled.
ScreenRect WindowRectOrEmpty(ZoomPlatform& platform, std::uintptr_t window) {
  return platform.WindowRect(window).value_or(ScreenRect{});
}

}  // namespace

SavedCursorPoint SaveCursorPoint(ZoomPlatform& platform) {
  SavedCursorPoint saved;
  if (const auto p = platform.CursorPosition()) {
    if (Fits16(p->x)) saved.x = static_cast<std::int16_t>(p->x);
    if (Fits16(p->y)) saved.y = static_cast<std::int16_t>(p->y);
  }
  return saved;
}

void ZoomOpenFromCursor(ZoomPlatform& platform, std::uintptr_t window, SavedCursorPoint saved) {
  platform.AnimateRects(window, kCaptionAnimation, PointRect(saved), WindowRectOrEmpty(platform, window));
}

void ZoomCloseToCursor(ZoomPlatform& platform, std::uintptr_t window, SavedCursorPoint saved) {
  platform.AnimateRects(window, kCaptionAnimation, WindowRectOrEmpty(platform, window), PointRect(saved));
}

}  // namespace tobrelle::dialog
