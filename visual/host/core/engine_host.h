#pragma once
// What every host of the veils does around the engine, whatever its window system: it sets the
// engine up on a window from a parameter record and a seed, and draws a frame, at its own clock's
// reading, whenever its frame pacer has one due. The saver, the preview, the display mode, the Wayland
// program and the off-screen renderer all start their engines here, so that a parameter record other than
// the fixed one comes in at this one place. The seed is the user's where one was given (-seed N: exactly N),
// otherwise the instance seed (instance_seed.h) of the window.

#include <cstdint>
#include <utility>

#include "visual/engine/visual_engine.h"
#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

// Gives the engine `parameters` (the fixed record, as ApplyFixedParameters writes it, unless the
// host has another) and sets rendering up on `window` with veils drawn from `seed`.
inline RenderSetUpResult SetUpEngine(VisualEngine& engine, RenderPlatform& window, std::uint32_t seed,
                                     const VisualParameters& parameters = kFixedVisualParameters) {
  engine.parameters = parameters;
  return SetUpRendering(engine, window, seed);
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
