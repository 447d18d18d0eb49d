/*
 * Takes a window's rate from the setting or its monitor, and finds the fastest window in a single
 * pass.
 */
#include "visual/saver/core/window_frame_rates.h"

namespace tobrelle::visual {

FrameRate SaverWindowFrameRate(std::int32_t frameRateSetting, std::uint32_t reportedHertz) {
  if (frameRateSetting == common::kFrameRateSixty) return kSixtyFramesASecond;
  return RefreshRateFromReported(reportedHertz);
}

std::size_t WindowThatWaitsForItsRefresh(const std::vector<PacedWindowRate>& windows) {
  std::size_t chosen = 0;
  for (std::size_t i = 1; i < windows.size(); ++i) {
    const PacedWindowRate& w = windows[i];
    const PacedWindowRate& best = windows[chosen];
    // Rates of 60, 144 and a primary's 144 choose 0, then 1, then 2; an equal that is not primary
    // changes nothing.
    if (FasterThan(w.rate, best.rate) || (w.primary && !FasterThan(best.rate, w.rate))) chosen = i;
  }
  return chosen;
}

}  // namespace tobrelle::visual
