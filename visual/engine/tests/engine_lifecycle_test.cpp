// The engine's calls that need no rendering context: the fixed parameters, and frames and
// teardown on an engine that was never set up.

#include <gtest/gtest.h>

#include "visual/engine/tests/recording_render_platform.h"
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {
namespace {

TEST(ApplyFixedParameters, FixesTheRecord) {
  VisualEngine engine;
  ApplyFixedParameters(engine);
  const VisualParameters& p = engine.parameters;
  EXPECT_EQ(p.veilCount, 3);
  EXPECT_EQ(p.gridSize, 25);
  EXPECT_EQ(p.glowThreshold, 40);
  EXPECT_EQ(p.waveRateScale, 15);
  EXPECT_EQ(p.trailStrength, 90);
  EXPECT_EQ(p.swirlSpeed, 3);
  EXPECT_EQ(p.trailSizeExponent, 8);
}

TEST(TearDownRendering, WithoutSetUpReleasesNothingAndCanRepeat) {
  VisualEngine engine;
  testing::RecordingRenderPlatform window;
  ApplyFixedParameters(engine);
  TearDownRendering(engine, window);
  TearDownRendering(engine, window);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_FALSE(engine.render.ready);
}

TEST(DrawFrame, BeforeSetUpDrawsNothingAndLeavesTheClockAlone) {
  VisualEngine engine;
  testing::RecordingRenderPlatform window;
  ApplyFixedParameters(engine);
  DrawFrame(engine, window, 1234);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_FALSE(engine.frame.started);
  EXPECT_EQ(engine.frame.lastClock, 0u);
}

}  // namespace
}  // namespace tobrelle::visual
