#include "visual/engine/veil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "visual/engine/hue_to_rgb.h"
#include "visual/engine/phase.h"

namespace tobrelle::visual {
namespace {

constexpr float kHalfPi = 1.5707964f;  // cos() of it is about -4e-8: a wave switched off

// The documented recurrence, written out here independently of RandomGenerator.
class ReferenceDraws {
 public:
  explicit ReferenceDraws(std::uint32_t seed) : seed_(seed) {}
  float Next() {
    seed_ = seed_ * 214013u + 2531011u;
    return static_cast<float>((seed_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t seed_;
};

class VeilTest : public ::testing::Test {
 protected:
  VisualParameters parameters = kFixedVisualParameters;
  GlowThreshold glow;
  RandomGenerator random;

  // A still veil (all rates 0) whose waves stand at the given phases.
  void Freeze(Veil& veil, const std::array<float, Veil::kWaveCount>& phases) {
    veil.wavePhase = phases;
    veil.waveRate.fill(0.0f);
  }
};

TEST_F(VeilTest, ConstructionLaysOutTheGridDark) {
  random.Seed(5);
  Veil veil(parameters, random);
  ASSERT_TRUE(veil.grid.HasVertices());
  ASSERT_EQ(veil.grid.CellsPerSide(), 25);
  for (int i = 0; i <= 25; ++i) {
    for (int j = 0; j <= 25; ++j) {
      const VeilVertex& p = veil.grid.At(i, j);
      // step = 1 / (25 x 0.5) = 0.08
      EXPECT_NEAR(p.u, i * 0.08 - 1.0, 1e-6) << i << "," << j;
      EXPECT_NEAR(p.v, j * 0.08 - 1.0, 1e-6) << i << "," << j;
      EXPECT_FLOAT_EQ(p.r2, p.u * p.u + p.v * p.v) << i << "," << j;
      EXPECT_EQ(p.intensity, 0.0f) << i << "," << j;
    }
  }
  EXPECT_NEAR(veil.grid.At(25, 25).u, 1.0f, 1e-6f);
  EXPECT_EQ(veil.value, 1.0f);
}

TEST_F(VeilTest, StartingValuesComeFromTwentyTwoDrawsInOrder) {
  const std::uint32_t seeds[] = {0u, 7u, 1700000000u};
  for (std::uint32_t seed : seeds) {
    random.Seed(seed);
    ReferenceDraws r(seed);
    const Veil first(parameters, random);
    const Veil second(parameters, random);  // its draws follow those of the first
    for (const Veil* veil : {&first, &second}) {
      for (int k = 0; k < Veil::kWaveCount; ++k) {
        EXPECT_FLOAT_EQ(veil->wavePhase[k], r.Next() * 0.00019175345f) << seed << " wave " << k;
        // waveRateScale 15: 0.015 ... 0.465 rad/s.
        EXPECT_FLOAT_EQ(veil->waveRate[k], r.Next() * 0.45f / 32767 + 0.015f)
            << seed << " wave " << k;
      }
      EXPECT_FLOAT_EQ(veil->hue, r.Next() / 32767) << seed;
      EXPECT_FLOAT_EQ(veil->saturation, 0.1f + r.Next() * 0.9f / 32767) << seed;
      EXPECT_FLOAT_EQ(veil->hueRate, r.Next() * 0.1f / 32767 - 0.05f) << seed;
      EXPECT_FLOAT_EQ(veil->saturationRate, 0.001f + r.Next() * 0.04f / 32767) << seed;
    }
  }
}

TEST_F(VeilTest, StartingValuesStayInTheirRanges) {
  random.Seed(99);
  for (int n = 0; n < 300; ++n) {
    const Veil veil(parameters, random);
    for (int k = 0; k < Veil::kWaveCount; ++k) {
      ASSERT_GE(veil.wavePhase[k], 0.0f) << n;
      ASSERT_LE(veil.wavePhase[k], 6.2832f) << n;
      ASSERT_GE(veil.waveRate[k], 0.015f) << n;
      ASSERT_LE(veil.waveRate[k], 0.465f + 1e-6f) << n;
    }
    ASSERT_GE(veil.hue, 0.0f) << n;
    ASSERT_LE(veil.hue, 1.0f) << n;
    ASSERT_GE(veil.saturation, 0.1f) << n;
    ASSERT_LE(veil.saturation, 1.0f) << n;
    ASSERT_GE(veil.hueRate, -0.05f) << n;
    ASSERT_LE(veil.hueRate, 0.05f) << n;
    // Always positive: the saturation rises first.
    ASSERT_GE(veil.saturationRate, 0.001f) << n;
    ASSERT_LE(veil.saturationRate, 0.041f) << n;
  }
}

TEST_F(VeilTest, PositionsFollowTheNineWaves) {
  random.Seed(1);
  Veil veil(parameters, random);
  std::array<float, Veil::kWaveCount> phases{};
  for (int k = 0; k < Veil::kWaveCount; ++k) phases[k] = 0.3f * static_cast<float>(k + 1);
  Freeze(veil, phases);
  veil.Update(0.0f, parameters, glow);

  double w[Veil::kWaveCount];
  for (int k = 0; k < Veil::kWaveCount; ++k) w[k] = std::cos(0.3 * (k + 1));
  const int points[][2] = {{0, 0}, {3, 20}, {12, 13}, {25, 7}, {25, 25}};
  for (const auto& point : points) {
    const int i = point[0];
    const int j = point[1];
    const double u = i * 0.08 - 1.0;
    const double v = j * 0.08 - 1.0;
    const double r2 = u * u + v * v;
    const VeilVertex& p = veil.grid.At(i, j);
    // Only z takes its constant wave (w8) at full size.
    EXPECT_NEAR(p.x, w[0] * u * u * v + w[1] * r2 + 0.5 * w[2], 1e-5) << i << "," << j;
    EXPECT_NEAR(p.y, w[3] * v * v * r2 + w[4] * u + 0.5 * w[5], 1e-5) << i << "," << j;
    EXPECT_NEAR(p.z, w[6] * u * r2 * r2 + w[7] * v + w[8], 1e-5) << i << "," << j;
  }
}

TEST_F(VeilTest, SheetSeenEdgeOnGlowsFullyExceptItsRim) {
  random.Seed(2);
  Veil veil(parameters, random);
  // Only w4 (y = u) and w7 (z = v) are on: the sheet lies in the y-z plane, along the line of
  // sight, so every interior normal points along x and has n.z = 0.
  std::array<float, Veil::kWaveCount> phases;
  phases.fill(kHalfPi);
  phases[4] = 0.0f;
  phases[7] = 0.0f;
  Freeze(veil, phases);
  veil.Update(0.0f, parameters, glow);
  for (int i = 0; i <= 25; ++i) {
    for (int j = 0; j <= 25; ++j) {
      const bool border = i == 0 || j == 0 || i == 25 || j == 25;
      const float intensity = veil.grid.At(i, j).intensity;
      if (border) {
        EXPECT_EQ(intensity, 0.0f) << i << "," << j;
      } else {
        EXPECT_NEAR(intensity, 1.0f, 1e-5f) << i << "," << j;
      }
    }
  }
}

TEST_F(VeilTest, SheetFacingTheViewerStaysDark) {
  random.Seed(3);
  Veil veil(parameters, random);
  // Only w0 (x = u^2 v) and w4 (y = u) are on: a sheet across the line of sight. Its normals
  // have |n.z| = 1 / sqrt(1 + 4 u^2 v^2) >= 0.5 inside the rim, above the threshold 0.4.
  std::array<float, Veil::kWaveCount> phases;
  phases.fill(kHalfPi);
  phases[0] = 0.0f;
  phases[4] = 0.0f;
  Freeze(veil, phases);
  veil.Update(0.0f, parameters, glow);
  for (int i = 0; i <= 25; ++i) {
    for (int j = 0; j <= 25; ++j) {
      EXPECT_EQ(veil.grid.At(i, j).intensity, 0.0f) << i << "," << j;
    }
  }
}

TEST_F(VeilTest, BorderNeverGlowsWhileTheInteriorDoes) {
  random.Seed(1234);
  Veil veil(parameters, random);
  float brightest = 0.0f;
  for (int frame = 0; frame < 200; ++frame) {
    veil.Update(0.25f, parameters, glow);
    for (int i = 0; i <= 25; ++i) {
      for (int j = 0; j <= 25; ++j) {
        const float intensity = veil.grid.At(i, j).intensity;
        if (i == 0 || j == 0 || i == 25 || j == 25) {
          ASSERT_EQ(intensity, 0.0f) << frame << ": " << i << "," << j;
        } else {
          ASSERT_GE(intensity, 0.0f);
          ASSERT_LE(intensity, 1.0f);
          brightest = std::max(brightest, intensity);
        }
      }
    }
  }
  EXPECT_GT(brightest, 0.9f);
}

TEST_F(VeilTest, GlowThresholdIsTakenAtTheFirstUpdateOnly) {
  random.Seed(4);
  Veil veil(parameters, random);
  EXPECT_FALSE(glow.derived);
  veil.Update(0.0f, parameters, glow);
  EXPECT_FLOAT_EQ(glow.threshold, 0.4f);
  parameters.glowThreshold = 90;
  veil.Update(0.0f, parameters, glow);
  EXPECT_FLOAT_EQ(glow.threshold, 0.4f);
}

TEST_F(VeilTest, WavePhasesWrapOncePast2Pi) {
  struct Case {
    float phase, rate, step, expected;
  };
  const Case cases[] = {
      {6.3f, 0.0f, 0.0f, 0.0168145f},
      {6.2831855f, 0.0f, 0.0f, 6.2831855f},
      {6.28f, 0.1f, 0.1f, 0.0068145f},
      // 1 + 0.1 x 130 = 14, past 4 pi: reduced once, to 7.7168145.
      {1.0f, 0.1f, 130.0f, 7.7168145f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    random.Seed(6);
    Veil veil(parameters, random);
    veil.wavePhase[3] = cases[i].phase;
    veil.waveRate[3] = cases[i].rate;
    veil.Update(cases[i].step, parameters, glow);
    EXPECT_NEAR(veil.wavePhase[3], cases[i].expected, 2e-6f) << i;
    EXPECT_FLOAT_EQ(veil.waveValue[3], std::cos(veil.wavePhase[3])) << i;
  }
}

TEST_F(VeilTest, HueWrapsAroundTheCircle) {
  struct Case {
    float hue, rate, step, expected;
  };
  const Case cases[] = {
      {0.0f, -0.01f, 1.0f, 0.99f},
      {1.0f, 0.02f, 1.0f, 0.02f},
      {1.0f, 0.0f, 1.0f, 1.0f},  // exactly 1 stays 1
      {0.5f, 0.05f, 2.0f, 0.6f},
      {0.0f, 0.0f, 1.0f, 0.0f},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    random.Seed(8);
    Veil veil(parameters, random);
    veil.hue = cases[i].hue;
    veil.hueRate = cases[i].rate;
    veil.Update(cases[i].step, parameters, glow);
    EXPECT_NEAR(veil.hue, cases[i].expected, 1e-6f) << i;
  }
}

TEST_F(VeilTest, HueOfExactlyOneIsColouredInTheLastSector) {
  random.Seed(8);
  Veil veil(parameters, random);
  veil.hue = 1.0f;
  veil.hueRate = 0.0f;
  veil.saturation = 1.0f;
  veil.Update(0.0f, parameters, glow);
  EXPECT_EQ(veil.hue, 1.0f);
  EXPECT_FLOAT_EQ(veil.red, 1.0f);
  EXPECT_FLOAT_EQ(veil.green, 0.0f);
  // The last sector leaves blue a hair below 0 (the first would give exactly 0).
  EXPECT_LT(veil.blue, 0.0f);
  EXPECT_GT(veil.blue, -1e-5f);
}

TEST_F(VeilTest, SaturationTurnsAtItsBounds) {
  struct Case {
    float saturation, rate, step;
    float expectedSaturation, expectedRate;
  };
  const Case cases[] = {
      {0.5f, 0.01f, 1.0f, 0.51f, 0.01f},        // inside: nothing turns
      {0.105f, -0.01f, 1.0f, 0.1f, 0.01f},      // falls past 0.1: held, turns up
      {0.1f, -0.01f, 0.0f, 0.1f, 0.01f},        // standing at 0.1 after dt 0: turns as well
      {0.1f, 0.01f, 0.0f, 0.1f, -0.01f},        // ... whichever way it was going
      {0.995f, 0.01f, 1.0f, 1.0f, -0.01f},      // rises past 1: held, turns down
      {1.0f, -0.041f, 0.0f, 1.0f, 0.041f},      // standing at 1
      {0.2f, -0.041f, 10.0f, 0.1f, 0.041f},     // far past in one long step: still held at 0.1
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    random.Seed(9);
    Veil veil(parameters, random);
    veil.saturation = cases[i].saturation;
    veil.saturationRate = cases[i].rate;
    veil.Update(cases[i].step, parameters, glow);
    EXPECT_NEAR(veil.saturation, cases[i].expectedSaturation, 1e-6f) << i;
    EXPECT_FLOAT_EQ(veil.saturationRate, cases[i].expectedRate) << i;
  }
}

TEST_F(VeilTest, ColourIsRecomputedFromHueSaturationAndValue) {
  random.Seed(10);
  Veil veil(parameters, random);
  veil.Update(0.5f, parameters, glow);
  float r = 0, g = 0, b = 0;
  HueToRgb(veil.hue, veil.saturation, veil.value, r, g, b);
  EXPECT_EQ(veil.red, r);
  EXPECT_EQ(veil.green, g);
  EXPECT_EQ(veil.blue, b);
  // A veil whose value is 0 is black whatever its hue.
  veil.value = 0.0f;
  veil.Update(0.5f, parameters, glow);
  EXPECT_EQ(veil.red, 0.0f);
  EXPECT_EQ(veil.green, 0.0f);
  EXPECT_EQ(veil.blue, 0.0f);
}

}  // namespace
}  // namespace tobrelle::visual
