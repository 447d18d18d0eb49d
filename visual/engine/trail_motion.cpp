/*
 * Swings the trail image back and forth on slow cosine waves whose size swells and fades. The
 * speeds are drawn at random into the caller's arrays and passed back in for each advance, while
 * the phases live in the FrameState. Each advance therefore moves the motion on, and a second call
 * in the same frame would add the step twice.
 */
#include "visual/engine/trail_motion.h"

#include <cmath>

#include "visual/engine/phase.h"
#include "visual/engine/random_generator.h"

namespace tobrelle::visual {

TrailTransform AdvanceTrailMotion(FrameState& frame, const std::array<float, 4>& motionSpeed,
                                  const std::array<float, 3>& envelopeSpeed) {
  // The phase array's size bounds the index into motionSpeed, so it may hold at most four entries.
  for (std::size_t k = 0; k < frame.motionPhase.size(); ++k) {
    frame.motionPhase[k] = AdvancePhase(frame.motionPhase[k], frame.frameStep, motionSpeed[k]);
  }
  const float spin = 30.0f * std::cos(frame.motionPhase[0]);
  const float shiftX = 0.2f * std::cos(frame.motionPhase[1]);
  const float shiftY = 0.2f * std::cos(frame.motionPhase[2]);
  const float shiftZ = 0.8f * std::cos(frame.motionPhase[3]);

  std::array<float, 3> envelope{};
  for (std::size_t k = 0; k < frame.envelopePhase.size(); ++k) {
    frame.envelopePhase[k] =
        AdvancePhase(frame.envelopePhase[k], frame.frameStep, envelopeSpeed[k]);
    const float c = std::cos(frame.envelopePhase[k]);
    // Squaring keeps the factor within 0 ... 1, so an envelope shrinks a swing but never reverses
    // it.
    envelope[k] = c * c;
  }

  // One envelope scales both sideways shifts, one the depth shift, one the turn.
  return TrailTransform{envelope[1] * shiftX, envelope[1] * shiftY, envelope[2] * shiftZ,
                        envelope[0] * spin};
}

namespace {

// base + r x base / 32767: base ... 2 base.
float DrawSpeed(RandomGenerator& random, float base, int swirlSpeed) {
  // With base 0.05 and swirlSpeed 3, a draw of 0 gives 0.15 and 32767 gives 0.3.
  const float r = static_cast<float>(random.Next());
  return (base + r * base / static_cast<float>(RandomGenerator::kMaxDraw)) *
         static_cast<float>(swirlSpeed);
}

}  // namespace

void DrawTrailSpeeds(RandomGenerator& random, int swirlSpeed, std::array<float, 4>& motionSpeed,
                     std::array<float, 3>& envelopeSpeed) {
  motionSpeed[0] = DrawSpeed(random, 0.025f, swirlSpeed);
  motionSpeed[1] = DrawSpeed(random, 0.05f, swirlSpeed);
  motionSpeed[2] = DrawSpeed(random, 0.05f, swirlSpeed);
  motionSpeed[3] = DrawSpeed(random, 0.1f, swirlSpeed);
  // At swirlSpeed 3 these are 0.0075 ... 0.015, and cos^2 repeats every pi, so a swell lasts about
  // 209 to 419 seconds.
  for (float& speed : envelopeSpeed) speed = DrawSpeed(random, 0.0025f, swirlSpeed);
}

}  // namespace tobrelle::visual
