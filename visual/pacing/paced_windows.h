#pragma once
// Several windows drawn by one thread, each on a schedule of its own: a window on a 144 Hz monitor gets
// 144 frames a second beside one on a 60 Hz monitor that gets 60. The loop draws every window whose frame
// is due, reads its clock again (drawing took time), and otherwise sleeps until the first one is due. A
// window that waits while another draws starts its frame late, which its own pacer's late-wake rules
// absorb: the lateness costs that frame its time, never the window's rate.

#include <cstdint>

#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

// Draws, in the order of `windows`, each window whose pacer has a frame due at `now`: the frame starts on
// its window's schedule, then `draw(window)` draws it. `pacerOf(window)` gives the window's FramePacer.
// True when any frame was drawn.
template <typename Windows, typename PacerOf, typename Draw>
bool DrawDueFrames(Windows& windows, std::uint64_t now, PacerOf&& pacerOf, Draw&& draw) {
  bool drawn = false;
  for (auto& window : windows) {
    FramePacer& pacer = pacerOf(window);
    if (pacer.TicksUntilDue(now) != 0) continue;
    pacer.FrameStarted(now);
    draw(window);
    drawn = true;
  }
  return drawn;
}

// Ticks from `now` until the first of the windows has a frame due; `none` when there are no windows.
template <typename Windows, typename PacerOf>
std::uint64_t TicksUntilFirstDue(const Windows& windows, std::uint64_t now, PacerOf&& pacerOf, std::uint64_t none) {
  bool any = false;
  std::uint64_t first = none;
  for (const auto& window : windows) {
    const std::uint64_t ticks = pacerOf(window).TicksUntilDue(now);
    first = any && first < ticks ? first : ticks;
    any = true;
  }
  return first;
}

}  // namespace tobrelle::visual
