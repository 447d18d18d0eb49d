// The small pieces of arithmetic a veil is built from: vectors, glow, phases, colours.

#include <gtest/gtest.h>

#include "visual/engine/glow_threshold.h"
#include "visual/engine/hue_to_rgb.h"
#include "visual/engine/phase.h"
#include "visual/engine/vector3.h"

namespace tobrelle::visual {
namespace {

TEST(Vector3, NormalizeScalesToUnitLengthAndReturnsTheLength) {
  struct Case {
    Vector3 in;
    float length;
    Vector3 out;
  };
  const Case cases[] = {
      {{3, 4, 0}, 5, {0.6f, 0.8f, 0}},
      {{0, 0, -2}, 2, {0, 0, -1}},
      {{1, 1, 1}, 1.7320508f, {0.57735027f, 0.57735027f, 0.57735027f}},
      // Two coinciding neighbours: no direction to keep, so the vector becomes (0, 1, 0).
      {{0, 0, 0}, 0, {0, 1, 0}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Vector3 v = cases[i].in;
    EXPECT_NEAR(v.Normalize(), cases[i].length, 1e-6f) << i;
    EXPECT_NEAR(v.x, cases[i].out.x, 1e-6f) << i;
    EXPECT_NEAR(v.y, cases[i].out.y, 1e-6f) << i;
    EXPECT_NEAR(v.z, cases[i].out.z, 1e-6f) << i;
  }
}

TEST(Vector3, CrossIsTheRightHandedVectorProduct) {
  struct Case {
    Vector3 a, b, expected;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      // (2*6 - 5*3, 4*3 - 1*6, 1*5 - 4*2)
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      {{2, 4, 6}, {1, 2, 3}, {0, 0, 0}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Vector3 n = Cross(cases[i].a, cases[i].b);
    EXPECT_FLOAT_EQ(n.x, cases[i].expected.x) << i;
    EXPECT_FLOAT_EQ(n.y, cases[i].expected.y) << i;
    EXPECT_FLOAT_EQ(n.z, cases[i].expected.z) << i;
  }
}

TEST(GlowThreshold, IsDerivedOnceFromHundredths) {
  GlowThreshold glow;
  glow.DeriveOnce(40);
  EXPECT_FLOAT_EQ(glow.threshold, 0.4f);
  EXPECT_FLOAT_EQ(glow.inverse, 2.5f);
  glow.DeriveOnce(80);  // kept from the first derivation
  EXPECT_FLOAT_EQ(glow.threshold, 0.4f);
}

TEST(GlowThreshold, IntensityFallsFromEdgeOnToFacingTheViewer) {
  GlowThreshold glow;
  glow.DeriveOnce(40);
  struct Case {
    float nz;
    float intensity;
  };
  const Case cases[] = {
      {0.0f, 1.0f},    // seen edge-on
      {0.1f, 0.75f},   // (0.4 - 0.1) * 2.5
      {0.2f, 0.5f},
      {-0.2f, 0.5f},   // the side of the sheet does not matter
      {0.4f, 0.0f},    // at the threshold
      {0.5f, 0.0f},    // beyond it: clamped, not negative
      {-1.0f, 0.0f},   // facing the viewer
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(GlowIntensity(cases[i].nz, glow), cases[i].intensity, 1e-6f) << i;
  }
}

TEST(AdvancePhase, WrapsOncePast2Pi) {
  struct Case {
    float phase, step, rate, expected;
  };
  const Case cases[] = {
      {6.3f, 0.0f, 1.0f, 0.0168145f},     // 6.3 - 6.2831855
      {6.2831855f, 0.0f, 1.0f, 6.2831855f},  // exactly 2 pi is not past it
      {6.0f, 0.5f, 1.0f, 0.2168145f},
      {0.0f, 0.016f, 0.465f, 0.00744f},
      // A 130 s pause at 0.1 rad/s carries 1.0 to 14.0, past 4 pi: reduced by 2 pi only once.
      {1.0f, 130.0f, 0.1f, 14.0f - 6.2831855f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(AdvancePhase(cases[i].phase, cases[i].step, cases[i].rate), cases[i].expected,
                1e-6f)
        << i;
  }
  EXPECT_GT(AdvancePhase(1.0f, 130.0f, 0.1f), kTwoPi);
}

TEST(HueToRgb, SectorsSaturationAndValue) {
  struct Case {
    float h, s, v;
    float r, g, b;
  };
  const Case cases[] = {
      {0.0f, 1, 1, 1, 0, 0},
      {1.0f / 12, 1, 1, 1, 0.5f, 0},  // halfway to yellow
      {0.2f, 1, 1, 0.8f, 1, 0},       // off the sectors' midpoints, where red falling and red rising differ
      {0.25f, 1, 1, 0.5f, 1, 0},
      {0.3f, 1, 1, 0.2f, 1, 0},
      {0.4f, 1, 1, 0, 1, 0.4f},
      {0.5f, 1, 1, 0, 1, 1},          // 0.5 starts the fourth sector
      {0.6f, 1, 1, 0, 0.4f, 1},
      {0.7f, 1, 1, 0.2f, 0, 1},
      {0.75f, 1, 1, 0.5f, 0, 1},
      {0.8f, 1, 1, 0.8f, 0, 1},
      {0.9f, 1, 1, 1, 0, 0.6f},
      // Half saturated: every channel halfway to white.
      {0.25f, 0.5f, 1, 0.75f, 1, 0.5f},
      // The value scales the result.
      {0.0f, 1, 0.5f, 0.5f, 0, 0},
      // No saturation: grey of the value, whatever the hue.
      {0.0f, 0, 1, 1, 1, 1},
      {0.3f, 0, 0.3f, 0.3f, 0.3f, 0.3f},
      {0.7f, 0, 0.8f, 0.8f, 0.8f, 0.8f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    float r = -9, g = -9, b = -9;
    HueToRgb(cases[i].h, cases[i].s, cases[i].v, r, g, b);
    EXPECT_NEAR(r, cases[i].r, 1e-5f) << i;
    EXPECT_NEAR(g, cases[i].g, 1e-5f) << i;
    EXPECT_NEAR(b, cases[i].b, 1e-5f) << i;
  }
}

TEST(HueToRgb, SectorBoundsAreComparedInDoublePrecision) {
  // The float 0.166667f is 0.16666699946..., below the double 0.166667, so it still belongs to
  // the first sector: green = 6 h = 1.000002 (a float comparison would give the second sector
  // and a green of exactly 1).
  float r = 0, g = 0, b = 0;
  HueToRgb(0.166667f, 1, 1, r, g, b);
  EXPECT_FLOAT_EQ(r, 1.0f);
  EXPECT_NEAR(g, 1.000002f, 3e-7f);
  EXPECT_GT(g, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST(HueToRgb, BlueIsExactlyOneWhereTheFourthSectorStarts) {
  // 0.5 belongs to the fourth sector, whose blue is 1 itself; the third's rising blue would give
  // 6 x (0.5 - 0.333333f) = 1.000002 there.
  float r = -1, g = -1, b = -1;
  HueToRgb(0.5f, 1, 1, r, g, b);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(g, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST(HueToRgb, HueOfOneFallsInTheLastSectorUnclamped) {
  // 1 - 6 (1 - 0.833333f) = 1 - 6 x 0.16666698 = -0.0000019: nothing is clamped here.
  float r = 0, g = 0, b = 0;
  HueToRgb(1.0f, 1, 1, r, g, b);
  EXPECT_FLOAT_EQ(r, 1.0f);
  EXPECT_FLOAT_EQ(g, 0.0f);
  EXPECT_LT(b, -1e-6f);
  EXPECT_GT(b, -3e-6f);
}

}  // namespace
}  // namespace tobrelle::visual
