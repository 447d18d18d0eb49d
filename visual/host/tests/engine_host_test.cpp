// The hosts' shared part: the set-up from a parameter record and a seed, and the paced frame step.

#include "visual/host/core/engine_host.h"

#include <gtest/gtest.h>

#include "visual/engine/tests/recording_render_platform.h"

namespace tobrelle::visual {
namespace {

TEST(SetUpEngine, StartsFromTheFixedRecordUnlessGivenAnother) {
  VisualParameters own = kFixedVisualParameters;
  own.veilCount = 2;
  own.trailSizeExponent = 6;
  struct Case {
    const char* name;
    const VisualParameters* parameters;  // null: the default
    std::int32_t veilCount;
    std::int32_t trailSize;  // a 640 x 480 window fits 256; the record may ask for less
  };
  const Case cases[] = {
      {"the fixed record", nullptr, 3, 256},
      {"a record of the host's own", &own, 2, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisualEngine engine;
    testing::RecordingRenderPlatform window;
    const RenderSetUpResult result =
        c.parameters != nullptr ? SetUpEngine(engine, window, 1, *c.parameters) : SetUpEngine(engine, window, 1);
    EXPECT_EQ(result, RenderSetUpResult::Ready);
    EXPECT_EQ(engine.render.veilCount, c.veilCount);
    EXPECT_EQ(engine.render.trailSize, c.trailSize);
    EXPECT_EQ(engine.parameters.gridSize, kFixedVisualParameters.gridSize);
    TearDownRendering(engine, window);
  }
}

TEST(SetUpEngine, PassesTheSetUpsAnswerOn) {
  VisualEngine engine;
  testing::RecordingRenderPlatform window;
  window.makeCurrentResult = false;
  EXPECT_EQ(SetUpEngine(engine, window, 1), RenderSetUpResult::NoContext);
  EXPECT_FALSE(engine.render.ready);
  TearDownRendering(engine, window);
}

TEST(SetUpEngine, DrawsTheVeilsFromTheSeedItIsHanded) {
  struct Case {
    std::uint32_t first, second;
    bool same;  // whether the two set-ups leave their generators alike
  };
  const Case cases[] = {{5, 5, true}, {5, 6, false}, {0, 4294967295u, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    VisualEngine a, b;
    testing::RecordingRenderPlatform windowA, windowB;
    SetUpEngine(a, windowA, c.first);
    SetUpEngine(b, windowB, c.second);
    EXPECT_EQ(a.random.State() == b.random.State(), c.same) << c.second;
    EXPECT_EQ(a.render.veils[0]->hue == b.render.veils[0]->hue, c.same) << c.second;
    TearDownRendering(a, windowA);
    TearDownRendering(b, windowB);
  }
}

TEST(DrawFrameIfDue, DrawsOnlyWhenTheFrameIsDueAndStartsItOnTheSchedule) {
  FramePacer pacer(10, 1);  // a frame every 10 ticks
  struct Step {
    std::uint64_t now;
    bool draws;
    std::uint64_t ticksLeft;  // TicksUntilDue(now) afterwards
  };
  const Step steps[] = {
      {100, true, 10},  // the first frame is due at once
      {105, false, 5},
      {109, false, 1},
      {110, true, 10},  // on the grid: the next one at 120
      {113, false, 7},
      {120, true, 10},
  };
  int drawn = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const int before = drawn;
    EXPECT_EQ(DrawFrameIfDue(pacer, steps[i].now, [&] { ++drawn; }), steps[i].draws) << i;
    EXPECT_EQ(drawn - before, steps[i].draws ? 1 : 0) << i;
    EXPECT_EQ(pacer.TicksUntilDue(steps[i].now), steps[i].ticksLeft) << i;
  }
}

}  // namespace
}  // namespace tobrelle::visual
