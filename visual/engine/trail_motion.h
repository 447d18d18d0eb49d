#pragma once
// The four motion and three envelope oscillators that turn and shift the trail image, and the
// transform they give the trail quad on every frame.

#include <array>

#include "visual/engine/frame_state.h"
#include "visual/engine/random_generator.h"

namespace tobrelle::visual {

// Applied to the trail quad in both passes: glTranslatef(shift), then glRotatef(spin, 0, 0, 1).
struct TrailTransform {
  float shiftX = 0.0f;       // model units: envelope[1] x 0.2 cos(motion phase 1)
  float shiftY = 0.0f;       // model units: envelope[1] x 0.2 cos(motion phase 2)
  float shiftZ = 0.0f;       // model units: envelope[2] x 0.8 cos(motion phase 3)
  float spinDegrees = 0.0f;  // degrees: envelope[0] x 30 cos(motion phase 0)
};

// Seven draws, in this order, each speed multiplied by swirlSpeed (3): spin 0.025 ... 0.05,
// shift x and y 0.05 ... 0.1, shift z 0.1 ... 0.2, the three envelopes 0.0025 ... 0.005
// radians per second before the multiplication.
void DrawTrailSpeeds(RandomGenerator& random, int swirlSpeed, std::array<float, 4>& motionSpeed,
                     std::array<float, 3>& envelopeSpeed);

// Advances the seven phases by frame.frameStep at their speeds (rad/s), each reduced by 2 pi at
// most once, and returns the transform for this frame; envelope[k] = cos^2(envelope phase k).
// With all phases 0 it is a turn of 30 degrees and a shift of (0.2, 0.2, 0.8).
TrailTransform AdvanceTrailMotion(FrameState& frame, const std::array<float, 4>& motionSpeed,
                                  const std::array<float, 3>& envelopeSpeed);

}  // namespace tobrelle::visual
