#pragma once
// The visual engine as its host calls it: ApplyFixedParameters and SetUpRendering once for a
// window, DrawFrame whenever the host is idle, TearDownRendering when the window goes.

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

// Fixes the parameter record and titles the window "Tesvarin_VC", by which the shell knows the
// visual program. Runs before SetUpRendering and before any veil exists.
void ApplyFixedParameters(VisualEngine& engine, RenderPlatform& window);
// Seeds the generator from the clock, chooses the pixel format, creates and binds the rendering
// context, sets viewport, projection, model-view translation and additive blending, creates the
// trail texture, draws the trail speeds and builds the veils. Once, on the window's thread.
void SetUpRendering(VisualEngine& engine, RenderPlatform& window);
// One complete frame: time step, veils, trail pass, main pass, swap. Needs the context current;
// does nothing unless the set-up completed.
void DrawFrame(VisualEngine& engine, RenderPlatform& window);
// Safe to call when SetUpRendering never ran or ran only in part.
void TearDownRendering(VisualEngine& engine, RenderPlatform& window);

}  // namespace tobrelle::visual
