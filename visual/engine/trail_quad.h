#pragma once
// The quad that brings the trail image back on every pass.

#include <cstdint>

#include "visual/engine/trail_motion.h"

namespace tobrelle::visual {

// One triangle strip at z = 1.25 spanning x -2a ... 2a and y -2 ... 2 (a: aspect ratio), whose
// texture's unit square covers x -a ... a, y -1 ... 1; beyond it the texture is clamped. Drawn
// with `transform` inside glPushMatrix / glPopMatrix, with the current colour and texture.
void DrawTrailQuad(const TrailTransform& transform, float aspectRatio);

// Whether the quad, drawn with `transform` through the camera of the given field of view (the
// set-up's translation, then MultiplyByPerspective with `aspectRatio`), covers a viewport of width x height
// pixels with at least a pixel to spare on every side: every pixel of it is then written by exactly
// one fragment of the quad, whatever the implementation's rounding. False for an empty viewport.
bool TrailQuadCoversViewport(const TrailTransform& transform, float aspectRatio, double fieldOfViewDegrees,
                             std::int32_t width, std::int32_t height);

}  // namespace tobrelle::visual
