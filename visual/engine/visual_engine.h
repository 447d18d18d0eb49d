#pragma once
// The visual engine as its host calls it: SetUpRendering once for a window, from a parameter record and
// a seed (visual/host/core/engine_host.h gives the record and calls it), DrawFrame with the host's clock
// whenever a frame is due, TearDownRendering when the window goes. ApplyFixedParameters writes the fixed
// record into an engine, for the tests and the benchmark, which set engines up without a host.

#include <cstdint>

#include "visual/engine/frame_state.h"
#include "visual/engine/glow_threshold.h"
#include "visual/engine/random_generator.h"
#include "visual/engine/render_platform.h"
#include "visual/engine/render_state.h"
#include "visual/engine/visual_parameters.h"

namespace tobrelle::visual {

// Everything one animation keeps from its set-up to its teardown: the parameter record, the random
// generator, the render state and the frame state. The host owns one per window it draws veils in: the
// saver one per monitor window, the preview one per set-up of its pane.
struct VisualEngine {
  VisualParameters parameters;
  RandomGenerator random;
  GlowThreshold glowThreshold;
  RenderState render;
  FrameState frame;
};

// How SetUpRendering went. Frames are drawn only after Ready; either failure leaves the window
// without veils, and TearDownRendering still releases what was taken.
enum class RenderSetUpResult {
  Ready,
  NoContext,     // no rendering context could be made current on the window: nothing was set up
  NoTrailImage,  // the trail image's pixel buffer could not be allocated: the window stays black
};

// Fixes the parameter record. Runs before SetUpRendering and before any veil exists.
void ApplyFixedParameters(VisualEngine& engine);
// Seeds the generator with `seed` (one seed always gives the same veils), creates the rendering context
// and makes it current, sets viewport, projection, model-view translation and additive blending,
// creates the trail texture, draws the trail speeds and builds the veils. Once, on the window's thread.
RenderSetUpResult SetUpRendering(VisualEngine& engine, RenderPlatform& window, std::uint32_t seed);
// One complete frame at `milliseconds` of the host's steady clock (a 32-bit count that may wrap): time
// step from the frame before (0 for the first), veils, trail pass, main pass, swap. Needs the context
// current; does nothing unless the set-up completed.
void DrawFrame(VisualEngine& engine, RenderPlatform& window, std::uint32_t milliseconds);
// Safe to call when SetUpRendering never ran or ran only in part.
void TearDownRendering(VisualEngine& engine, RenderPlatform& window);

}  // namespace tobrelle::visual
