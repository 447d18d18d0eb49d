#pragma once
// Which saver windows cover which monitors. Pure rules over a list of monitors as the system reports
// them, so that one monitor, several side by side, different sizes and DPIs, a monitor of size 0 and a
// change of layout while the saver runs can be driven by a test. The program turns the system's monitor
// list into this one, creates a window per planned area and carries out the changes this answers.
//
// All rectangles are in screen pixels of a per-monitor DPI aware program: physical pixels on every
// monitor, the primary monitor's top-left corner at (0, 0), others anywhere around it (negative
// coordinates left of or above the primary).

#include <cstdint>
#include <vector>

namespace tobrelle::visual {

// Left and top inside, right and bottom just outside, as Windows' RECT.
struct ScreenRectangle {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int64_t width() const { return static_cast<std::int64_t>(right) - left; }
  std::int64_t height() const { return static_cast<std::int64_t>(bottom) - top; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  bool Contains(const ScreenRectangle& other) const {
    return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
  }
  friend bool operator==(const ScreenRectangle&, const ScreenRectangle&) = default;
};

struct MonitorDescription {
  ScreenRectangle area;  // the whole monitor, taskbar included
  bool primary = false;
};

// One saver window. Its viewport, aspect and trail image are the render set-up's, from the window's own
// client area; its seed is the window's instance seed, so that every window's veils are its own.
struct SaverWindowPlan {
  ScreenRectangle area;  // the window's rectangle: exactly its monitor
  bool primary = false;  // the one window brought to the foreground; exactly one per plan
};

// The windows for a list of monitors, the primary one first. A monitor without area (some drivers list
// an output that is off or disconnected with a size of 0) gets no window, nor does one that lies wholly
// inside a monitor already covered (a mirrored display). When no monitor is left, or the system listed
// none, one window covers `primaryScreen`, the primary display's size read from the system metrics: the
// whole screen of a system without monitor support.
std::vector<SaverWindowPlan> PlanSaverWindows(const std::vector<MonitorDescription>& monitors,
                                              ScreenRectangle primaryScreen);

// What a new layout means for the windows the saver has: which of them stay (same area), which go and
// which areas need a new window. Indices refer to `current` and to `wanted`.
struct LayoutChange {
  std::vector<std::size_t> keep;     // windows in `current` whose area is still wanted
  std::vector<std::size_t> retire;   // windows in `current` whose area is no longer wanted
  std::vector<std::size_t> create;   // plans in `wanted` that no current window covers
  bool unchanged() const { return retire.empty() && create.empty(); }
};

LayoutChange CompareLayouts(const std::vector<ScreenRectangle>& current,
                            const std::vector<SaverWindowPlan>& wanted);

}  // namespace tobrelle::visual
