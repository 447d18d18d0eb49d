#pragma once
// What every host of the veils does around the engine, whatever its window system: it sets the
// engine up on a window from a parameter record, and draws a frame whenever its frame pacer has one
// due. The saver, the preview, the display mode and the off-screen renderer all start their engines
// here, so that a parameter record other than the fixed one comes in at this one place.

#include <cstdint>
#include <utility>

#include "visual/engine/visual_engine.h"
#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

// Gives the engine `parameters` (the fixed record, as ApplyFixedParameters writes it, unless the
// host has another) and sets rendering up on `window`.
inline RenderSetUpResult SetUpEngine(VisualEngine& engine, RenderPlatform& window,
                                     const VisualParameters& parameters = kFixedVisualParameters) {
  engine.parameters = parameters;
  return SetUpRendering(engine, window);
}

// The step of a paced loop: when `pacer` has a frame due at `now` (ticks of the clock it paces),
// that frame starts on its schedule and `draw` draws it. True when a frame was drawn; otherwise
// nothing happens and `pacer.TicksUntilDue(now)` tells how long to wait.
template <typename Draw>
bool DrawFrameIfDue(FramePacer& pacer, std::uint64_t now, Draw&& draw) {
  if (pacer.TicksUntilDue(now) != 0) return false;
  pacer.FrameStarted(now);
  std::forward<Draw>(draw)();
  return true;
}

}  // namespace tobrelle::visual
