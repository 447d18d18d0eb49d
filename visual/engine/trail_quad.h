#pragma once
// The quad that brings the trail image back on every pass.

#include "visual/engine/trail_motion.h"

namespace tobrelle::visual {

// One triangle strip at z = 1.25 spanning x -2a ... 2a and y -2 ... 2 (a: aspect ratio), whose
// texture's unit square covers x -a ... a, y -1 ... 1; beyond it the texture is clamped. Drawn
// with `transform` inside glPushMatrix / glPopMatrix, with the current colour and texture.
void DrawTrailQuad(const TrailTransform& transform, float aspectRatio);

}  // namespace tobrelle::visual
