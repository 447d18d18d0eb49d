#pragma once
// The visual engine as its host calls it: ApplyFixedParameters and SetUpRendering once for a
// window (visual/host/core/engine_host.h does both), DrawFrame whenever a frame is due,
// TearDownRendering when the window goes.

#include "visual/engine/frame_state.h"
#include "visual/engine/glow_threshold.h"
#include "visual/engine/random_generator.h"
#include "visual/engine/render_platform.h"
#include "visual/engine/render_state.h"
#include "visual/engine/visual_parameters.h"

namespace tobrelle::visual {

// Everything the visual program keeps for its whole life: the parameter record, the random
// generator, the render state and the frame state. The host owns one, process-wide.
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
// Seeds the generator from the clock, creates the rendering context and makes it current, sets
// viewport, projection, model-view translation and additive blending, creates the trail texture,
// draws the trail speeds and builds the veils. Once, on the window's thread.
RenderSetUpResult SetUpRendering(VisualEngine& engine, RenderPlatform& window);
// One complete frame: time step, veils, trail pass, main pass, swap. Needs the context current;
// does nothing unless the set-up completed.
void DrawFrame(VisualEngine& engine, RenderPlatform& window);
// Safe to call when SetUpRendering never ran or ran only in part.
void TearDownRendering(VisualEngine& engine, RenderPlatform& window);

}  // namespace tobrelle::visual
