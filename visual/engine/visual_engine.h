#pragma once
// The visual engine as its host calls it: ApplyFixedParameters and SetUpRendering once for a
// window, DrawFrame whenever the host is idle, TearDownRendering when the window goes.

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

// Everything the visual program keeps for its whole life: the parameter record, the random
// generator, the render state and the frame state. The host owns one, process-wide.
struct VisualEngine;

void ApplyFixedParameters(VisualEngine& engine, RenderPlatform& window);
void SetUpRendering(VisualEngine& engine, RenderPlatform& window);
void DrawFrame(VisualEngine& engine, RenderPlatform& window);
// Safe to call when SetUpRendering never ran or ran only in part.
void TearDownRendering(VisualEngine& engine, RenderPlatform& window);

}  // namespace tobrelle::visual
