// The look written into the engine's parameter record: its defaults are the fixed record, each setting
// writes its own fields, and the speed scales the veils' rates exactly.

#include <gtest/gtest.h>

#include "visual/engine/look_parameters.h"
#include "visual/engine/random_generator.h"
#include "visual/engine/veil.h"

namespace tobrelle::visual {
namespace {

using common::LookSettings;

TEST(LookSettings, TheDefaultLookLeavesTheFixedRecordAsItIs) {
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(common::LookSettings{}, parameters);
  EXPECT_EQ(parameters, kFixedVisualParameters);
}

TEST(LookSettings, EachSettingWritesItsFieldsAndNoOthers) {
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(common::LookSettings{.veils = 5, .trail = 60, .speed = 6, .glow = 25}, parameters);
  EXPECT_EQ(parameters.veilCount, 5);
  EXPECT_EQ(parameters.trailStrength, 60);
  EXPECT_EQ(parameters.swirlSpeed, 6);
  EXPECT_EQ(parameters.waveRateScale, 30);  // the waves keep pace with the swirl
  EXPECT_EQ(parameters.glowThreshold, 25);
  EXPECT_EQ(parameters.gridSize, kFixedVisualParameters.gridSize);
  EXPECT_EQ(parameters.trailSizeExponent, kFixedVisualParameters.trailSizeExponent);

  // The trail's detail is the exponent the set-up starts from: 2^10 = 1024 pixels.
  VisualParameters detailed = kFixedVisualParameters;
  ApplyLook(common::LookSettings{.trailDetail = 10}, detailed);
  EXPECT_EQ(detailed.trailSizeExponent, 10);
  detailed.trailSizeExponent = kFixedVisualParameters.trailSizeExponent;
  EXPECT_EQ(detailed, kFixedVisualParameters);
}

TEST(LookSettings, ARecordOutOfRangeIsAppliedAsTheDefaults) {
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(common::LookSettings{.veils = 0, .trail = 101, .speed = -3, .glow = 1000, .trailDetail = 12}, parameters);
  EXPECT_EQ(parameters, kFixedVisualParameters);
}

TEST(LookSettings, TheColourDriftScalesWithTheSpeedExactlyInPowersOfTwo) {
  EXPECT_EQ(ColourDriftFactor(common::kNormalSpeed), 1.0f);
  EXPECT_EQ(ColourDriftFactor(6), 2.0f);
  EXPECT_EQ(ColourDriftFactor(2), 2.0f * ColourDriftFactor(1));
  EXPECT_EQ(ColourDriftFactor(8), 2.0f * ColourDriftFactor(4));

  // A veil built at twice the speed has every rate doubled, bit for bit, from the same draws.
  VisualParameters normal = kFixedVisualParameters;
  VisualParameters twice = kFixedVisualParameters;
  ApplyLook(common::LookSettings{.speed = 6}, twice);
  RandomGenerator a;
  RandomGenerator b;
  a.Seed(99);
  b.Seed(99);
  const Veil slow(normal, a);
  const Veil fast(twice, b);
  for (int k = 0; k < Veil::kWaveCount; ++k) {
    EXPECT_EQ(fast.waveRate[k], 2.0f * slow.waveRate[k]) << k;
    EXPECT_EQ(fast.wavePhase[k], slow.wavePhase[k]) << k;
  }
  EXPECT_EQ(fast.hueRate, 2.0f * slow.hueRate);
  EXPECT_EQ(fast.saturationRate, 2.0f * slow.saturationRate);
  EXPECT_EQ(fast.hue, slow.hue);
  EXPECT_EQ(fast.saturation, slow.saturation);
}

}  // namespace
}  // namespace tobrelle::visual
