#pragma once
// The settings dialog's zoom: a caption bar that grows out of the mouse pointer's position when the
// dialog opens and shrinks back into that same position when it closes. The position is taken once,
// when the dialog loads, and kept in SavedCursorPoint for both zooms.

#include <cstdint>
#include <optional>

namespace tobrelle::dialog {

// Screen pixels, as the shell keeps them: two 16-bit signed integers.
struct SavedCursorPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const SavedCursorPoint&, const SavedCursorPoint&) = default;
};

struct ScreenRect {
  long left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
  long x = 0, y = 0;
};

// The system's caption-bar animation (IDANI_CAPTION).
inline constexpr int kCaptionAnimation = 3;

// What the zoom needs of the platform; window handles travel as opaque numbers.
class ZoomPlatform {
 public:
  virtual ~ZoomPlatform() = default;
  virtual std::optional<ScreenPoint> CursorPosition() = 0;
  // The window's rectangle in screen pixels; empty when it cannot be had.
  virtual std::optional<ScreenRect> WindowRect(std::uintptr_t window) = 0;
  virtual void AnimateRects(std::uintptr_t window, int animation, const ScreenRect& from, const ScreenRect& to) = 0;
};

// The pointer position when the dialog loads. A failed query gives (0, 0); a coordinate beyond 16 bits
// cannot be kept and stays 0.
SavedCursorPoint SaveCursorPoint(ZoomPlatform& platform);

// From a rectangle of no size at the saved point to the window's rectangle.
void ZoomOpenFromCursor(ZoomPlatform& platform, std::uintptr_t window, SavedCursorPoint saved);
// From the window's rectangle back into the saved point (not where the pointer is now).
void ZoomCloseToCursor(ZoomPlatform& platform, std::uintptr_t window, SavedCursorPoint saved);

}  // namespace tobrelle::dialog
