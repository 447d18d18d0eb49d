// The trail's pieces that need no OpenGL: its size, the frame clock, the oscillators, where its quad covers the window.

#include <gtest/gtest.h>

#include <cmath>

#include "visual/engine/frame_clock.h"
#include "visual/engine/trail_motion.h"
#include "visual/engine/trail_quad.h"
#include "visual/engine/trail_size.h"

namespace tobrelle::visual {
namespace {

TEST(TrailSize, LargestPowerOfTwoUpToTheDetailThatFitsTheWindow) {
  struct Case {
    std::int32_t startExponent;  // the trail detail: 8 is 256 pixels, 11 is 2048
    std::int32_t width, height;
    std::int32_t size, exponent;
  };
  const Case cases[] = {
      {8, 1024, 768, 256, 8},
      {8, 640, 480, 256, 8},
      {8, 1920, 1080, 256, 8},  // never more than the detail
      {8, 256, 256, 256, 8},    // fits exactly
      {8, 200, 150, 128, 7},
      {8, 100, 300, 64, 6},     // the narrower side decides
      {8, 255, 1000, 128, 7},   // one pixel short of 256
      {8, 3, 3, 2, 1},
      {8, 1, 1, 1, 0},
      {8, 0, 480, 1, 0},        // no client area: stops at 2^0 rather than shifting below it
      {10, 1920, 1080, 1024, 10},
      {11, 1920, 1080, 1024, 10},  // 2048 is lowered on a 1080-line screen
      {11, 3840, 2160, 2048, 11},
      {11, 2048, 2048, 2048, 11},
      {11, 2048, 2047, 1024, 10},
      {9, 1280, 720, 512, 9},
      {10, 1280, 720, 512, 9},
      {11, 640, 480, 256, 8},      // a small window gets what the default gives it
      {11, 152, 112, 64, 6},       // the look dialog's pane
      {11, 0, 0, 1, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TrailSize trail = FitTrailSize(cases[i].startExponent, cases[i].width, cases[i].height);
    EXPECT_EQ(trail.size, cases[i].size) << i;
    EXPECT_EQ(trail.exponent, cases[i].exponent) << i;
  }
}

TEST(FrameClock, StepIsTheClockDifferenceUnlessTheCounterWrapped) {
  struct Case {
    std::uint32_t previous, now;
    float previousStep, step;
  };
  const Case cases[] = {
      {1000, 1000, 0.5f, 0.0f},          // back-to-back readings
      {1000, 1016, 0.0f, 0.016f},
      {0, 250, 0.016f, 0.25f},
      {0xFFFFFF00u, 0xFFFFFFFFu, 0.0f, 0.255f},
      // The counter wrapped: the previous step is kept instead of a step of about 49 days.
      {0xFFFFFFF0u, 0x00000005u, 0.016f, 0.016f},
      {1000, 999, 0.033f, 0.033f},
      // A long pause is one long step.
      {0, 3600000, 0.016f, 3600.0f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FLOAT_EQ(NextFrameStep(cases[i].previous, cases[i].now, cases[i].previousStep),
                    cases[i].step)
        << i;
  }
}

const std::array<float, 4> kMotionSpeed = {0.1f, 0.2f, 0.25f, 0.5f};
const std::array<float, 3> kEnvelopeSpeed = {0.01f, 0.012f, 0.014f};

TEST(TrailMotion, FirstFrameTurnsThirtyDegreesAndShiftsFully) {
  FrameState frame;  // all phases 0, step 0
  const TrailTransform t = AdvanceTrailMotion(frame, kMotionSpeed, kEnvelopeSpeed);
  EXPECT_FLOAT_EQ(t.spinDegrees, 30.0f);
  EXPECT_FLOAT_EQ(t.shiftX, 0.2f);
  EXPECT_FLOAT_EQ(t.shiftY, 0.2f);
  EXPECT_FLOAT_EQ(t.shiftZ, 0.8f);
}

TEST(TrailMotion, PhasesAdvanceAndEnvelopesScaleTheirParts) {
  FrameState frame;
  frame.frameStep = 2.0f;
  const TrailTransform t = AdvanceTrailMotion(frame, kMotionSpeed, kEnvelopeSpeed);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(frame.motionPhase[k], 2.0f * kMotionSpeed[k]);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(frame.envelopePhase[k], 2.0f * kEnvelopeSpeed[k]);
  }
  const auto sq = [](double x) { return x * x; };
  const double e0 = sq(std::cos(0.02)), e1 = sq(std::cos(0.024)), e2 = sq(std::cos(0.028));
  // Envelope 1 scales both sideways shifts, envelope 2 the depth shift, envelope 0 the turn.
  EXPECT_NEAR(t.spinDegrees, e0 * 30 * std::cos(0.2), 1e-4);
  EXPECT_NEAR(t.shiftX, e1 * 0.2 * std::cos(0.4), 1e-6);
  EXPECT_NEAR(t.shiftY, e1 * 0.2 * std::cos(0.5), 1e-6);
  EXPECT_NEAR(t.shiftZ, e2 * 0.8 * std::cos(1.0), 1e-6);
}

TEST(TrailMotion, EnvelopeAtAQuarterTurnSwitchesItsPartOff) {
  FrameState frame;
  frame.envelopePhase = {1.5707964f, 0.0f, 1.5707964f};
  const TrailTransform t = AdvanceTrailMotion(frame, kMotionSpeed, kEnvelopeSpeed);
  EXPECT_NEAR(t.spinDegrees, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(t.shiftX, 0.2f);
  EXPECT_NEAR(t.shiftZ, 0.0f, 1e-6f);
}

TEST(TrailMotion, PhasesWrapOnceEvenAfterALongPause) {
  FrameState frame;
  frame.motionPhase = {6.3f, 6.2831855f, 0.0f, 1.0f};
  frame.frameStep = 0.0f;
  AdvanceTrailMotion(frame, kMotionSpeed, kEnvelopeSpeed);
  EXPECT_NEAR(frame.motionPhase[0], 0.0168145f, 1e-6f);
  EXPECT_EQ(frame.motionPhase[1], 6.2831855f);

  // 30 s at 0.5 rad/s carries phase 3 from 1 to 16, past 4 pi: reduced once, to 9.7168.
  frame.frameStep = 30.0f;
  AdvanceTrailMotion(frame, kMotionSpeed, kEnvelopeSpeed);
  EXPECT_NEAR(frame.motionPhase[3], 16.0f - 6.2831855f, 1e-5f);
}

TEST(TrailSpeeds, SevenDrawsInOrderTimesTheSwirlSpeed) {
  RandomGenerator random;
  random.Seed(321);
  std::array<float, 4> motion{};
  std::array<float, 3> envelope{};
  DrawTrailSpeeds(random, 3, motion, envelope);

  RandomGenerator reference;
  reference.Seed(321);
  const auto speed = [&](float base) {
    return (base + static_cast<float>(reference.Next()) * base / 32767.0f) * 3.0f;
  };
  EXPECT_FLOAT_EQ(motion[0], speed(0.025f));
  EXPECT_FLOAT_EQ(motion[1], speed(0.05f));
  EXPECT_FLOAT_EQ(motion[2], speed(0.05f));
  EXPECT_FLOAT_EQ(motion[3], speed(0.1f));
  for (float e : envelope) EXPECT_FLOAT_EQ(e, speed(0.0025f));
  EXPECT_EQ(random.State(), reference.State());
}

TEST(TrailSpeeds, StayInTheirRanges) {
  RandomGenerator random;
  random.Seed(77);
  for (int n = 0; n < 500; ++n) {
    std::array<float, 4> motion{};
    std::array<float, 3> envelope{};
    DrawTrailSpeeds(random, 3, motion, envelope);
    EXPECT_GE(motion[0], 0.075f - 1e-6f);
    EXPECT_LE(motion[0], 0.15f + 1e-6f);
    for (int k : {1, 2}) {
      EXPECT_GE(motion[k], 0.15f - 1e-6f);
      EXPECT_LE(motion[k], 0.3f + 1e-6f);
    }
    EXPECT_GE(motion[3], 0.3f - 1e-6f);
    EXPECT_LE(motion[3], 0.6f + 1e-6f);
    for (float e : envelope) {
      EXPECT_GE(e, 0.0075f - 1e-7f);
      EXPECT_LE(e, 0.015f + 1e-7f);
    }
  }
}

// The quad's lower edge, unturned and seen through the 20 degree camera from 3.75 units, put `pixels`
// above the lower edge of a 200 x 150 window (below it where negative).
TrailTransform LowerEdgeAt(double pixels) {
  const double halfHeight = std::tan(10.0 * 3.14159265358979323846 / 180.0) * 3.75;  // model units seen
  const double y = (2.0 * pixels / 150.0 - 1.0) * halfHeight;
  return TrailTransform{0.0f, static_cast<float>(y + 2.0), 0.0f, 0.0f};
}

TEST(TrailQuadCover, CoversTheWindowOnlyWithAPixelToSpare) {
  struct Case {
    const char* name;
    TrailTransform transform;
    std::int32_t width;
    std::int32_t height;
    bool covers;
  };
  const Case cases[] = {
      {"at rest", {}, 640, 480, true},
      {"first frame", {0.2f, 0.2f, 0.8f, 30.0f}, 1920, 1080, true},
      {"turned the other way, far", {-0.2f, -0.2f, -0.8f, -30.0f}, 1920, 1080, true},
      {"one pixel, over which the quad is not a pixel to spare", {0.2f, 0.2f, 0.8f, 30.0f}, 1, 1, false},
      {"a wide strip, unturned", {}, 1000, 10, true},
      {"a wide strip, turned", {0.0f, 0.0f, 0.0f, 30.0f}, 1000, 10, false},
      {"no window", {}, 0, 480, false},
      {"edge two pixels below", LowerEdgeAt(-2.0), 200, 150, true},
      {"edge half a pixel below", LowerEdgeAt(-0.5), 200, 150, false},
      {"edge inside", LowerEdgeAt(3.0), 200, 150, false},
  };
  for (const Case& c : cases) {
    const float aspect = c.height > 0 ? static_cast<float>(c.width) / static_cast<float>(c.height) : 1.0f;
    EXPECT_EQ(TrailQuadCoversViewport(c.transform, aspect, 20.0, c.width, c.height), c.covers) << c.name;
  }
}

}  // namespace
}  // namespace tobrelle::visual
