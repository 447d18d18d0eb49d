// A set-up that cannot obtain the trail pixel buffer draws nothing, and tears down cleanly.

#include <gtest/gtest.h>

#include "visual/engine/tests/counting_allocator.h"
#include "visual/engine/visual_engine.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {
namespace {

using testing::AllocationCounter;

TEST(TrailBufferAllocation, WithoutItTheWindowStaysBlack) {
  OffscreenRenderPlatform window(640, 480);
  VisualEngine engine;
  ApplyFixedParameters(engine);
  // 256 x 256 x 3 bytes: the trail pixel buffer of a 640 x 480 window.
  AllocationCounter::ArmForSize(256 * 256 * 3);
  const RenderSetUpResult result = SetUpRendering(engine, window, 5);
  AllocationCounter::Disarm();

  EXPECT_EQ(result, RenderSetUpResult::NoTrailImage);
  EXPECT_EQ(engine.render.trailPixels, nullptr);
  EXPECT_FALSE(engine.render.ready);
  // Everything else was set up: the context exists and the veils were built.
  EXPECT_TRUE(window.HasContext());
  EXPECT_EQ(engine.render.veilCount, 3);

  for (std::uint32_t frame = 0; frame < 3; ++frame) DrawFrame(engine, window, frame * 16);
  EXPECT_EQ(window.SwapCount(), 0);
  const std::vector<std::uint8_t> shown = window.ReadFinishedFrame();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), static_cast<long>(shown.size()));

  TearDownRendering(engine, window);
  EXPECT_FALSE(window.HasContext());
}

}  // namespace
}  // namespace tobrelle::visual
