#pragma once
// A frame loop on a scripted clock, as the programs run one: it waits as long as the pacer says, a wait
// ending when `wake` says (for the tick at which it was to end, the tick at which it does), and each frame
// takes `drawTicks` to draw.

#include <cstdint>
#include <functional>
#include <vector>

#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

// Every frame's start, from tick `origin` until tick `end`.
inline std::vector<std::uint64_t> FrameStartsOfALoop(FramePacer& pacer,
                                                     const std::function<std::uint64_t(std::uint64_t)>& wake,
                                                     std::uint64_t drawTicks, std::uint64_t origin,
                                                     std::uint64_t end) {
  std::vector<std::uint64_t> starts;
  std::uint64_t now = origin;
  while (now < end) {
    const std::uint64_t wait = pacer.TicksUntilDue(now);
    if (wait > 0) {
      now = wake(now + wait);
      continue;
    }
    pacer.FrameStarted(now);
    starts.push_back(now);
    now += drawTicks;
  }
  return starts;
}

}  // namespace tobrelle::visual
