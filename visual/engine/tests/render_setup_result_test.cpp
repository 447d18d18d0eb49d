// What SetUpRendering answers, and what each answer leaves for the frames and the teardown. The
// recording platform has no OpenGL: the set-up's drawing calls go nowhere, its bookkeeping is real.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "visual/engine/tests/counting_allocator.h"
#include "visual/engine/tests/recording_render_platform.h"
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {
namespace {

using testing::AllocationCounter;
using Calls = std::vector<std::string>;

TEST(RenderSetUpResult, SaysHowTheSetUpWentAndFramesFollowOnlyAReadyOne) {
  struct Case {
    const char* name;
    bool contextCurrent;    // what the platform's MakeContextCurrent answers
    bool trailBufferFails;  // the 256 x 256 x 3 trail pixel buffer of a 640 x 480 window
    RenderSetUpResult result;
    std::int32_t veilCount;  // veils built by the set-up
  };
  const Case cases[] = {
      {"everything set up", true, false, RenderSetUpResult::Ready, 3},
      // Nothing after the context is attempted: no trail image, no speeds, no veils.
      {"no current context", false, false, RenderSetUpResult::NoContext, 0},
      {"no context outweighs a short memory", false, true, RenderSetUpResult::NoContext, 0},
      // Everything else was set up, the veils too; the window stays black.
      {"no trail pixel buffer", true, true, RenderSetUpResult::NoTrailImage, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisualEngine engine;
    testing::RecordingRenderPlatform window;
    window.makeCurrentResult = c.contextCurrent;
    ApplyFixedParameters(engine);
    if (c.trailBufferFails) AllocationCounter::ArmForSize(256 * 256 * 3);
    const RenderSetUpResult result = SetUpRendering(engine, window, 0);
    AllocationCounter::Disarm();

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(engine.render.ready, c.result == RenderSetUpResult::Ready);
    EXPECT_EQ(engine.render.veilCount, c.veilCount);
    EXPECT_EQ(window.calls, (Calls{"CreateRenderingContext", "DrawingSize", "MakeContextCurrent"}));

    // A frame swaps only after a ready set-up.
    window.calls.clear();
    DrawFrame(engine, window, 0);
    const bool drew = !window.calls.empty() && window.calls.back() == "ShowFrame";
    EXPECT_EQ(drew, c.result == RenderSetUpResult::Ready);
    EXPECT_EQ(engine.frame.started, c.result == RenderSetUpResult::Ready);

    // Whatever the answer, the context that was created is released, once.
    window.calls.clear();
    TearDownRendering(engine, window);
    TearDownRendering(engine, window);
    EXPECT_EQ(window.calls, (Calls{"ReleaseCurrentContext", "DeleteRenderingContext"}));
    EXPECT_FALSE(engine.render.ready);
    EXPECT_EQ(engine.render.veils, nullptr);
    EXPECT_EQ(engine.render.trailPixels, nullptr);
  }
}

}  // namespace
}  // namespace tobrelle::visual
