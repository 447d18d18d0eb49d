#include "visual/saver/core/saver_window_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "visual/engine/tests/recording_render_platform.h"

namespace tobrelle::visual {
namespace {

// Records the window system's calls in the same list as the engine platform's.
class RecordingStartSystem : public SaverWindowStartSystem {
 public:
  explicit RecordingStartSystem(std::vector<std::string>& calls) : calls_(calls) {}
  void SetWindowTitle(const char* title) override { calls_.push_back(std::string("SetWindowTitle ") + title); }
  void LowerThreadPriority() override { calls_.push_back("LowerThreadPriority"); }

 private:
  std::vector<std::string>& calls_;
};

TEST(StartSaverWindow, TitlesTheWindowFirstThenYieldsThenSetsTheVeilsUp) {
  for (const bool contextCurrent : {true, false}) {
    SCOPED_TRACE(contextCurrent);
    testing::RecordingRenderPlatform window;
    window.makeCurrentResult = contextCurrent;
    RecordingStartSystem system(window.calls);
    VisualEngine engine;
    const RenderSetUpResult result = StartSaverWindow(system, engine, window, 7);
    EXPECT_EQ(result, contextCurrent ? RenderSetUpResult::Ready : RenderSetUpResult::NoContext);
    // The shell looks for exactly this title, and it is set whether or not OpenGL can be set up.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetWindowTitle Tesvarin_VC", "LowerThreadPriority",
                                                      "CreateRenderingContext", "DrawingSize",
                                                      "MakeContextCurrent"}));
    // The fixed record.
    EXPECT_EQ(engine.parameters.veilCount, 3);
    EXPECT_EQ(engine.parameters.gridSize, 25);
    TearDownRendering(engine, window);
  }
}

}  // namespace
}  // namespace tobrelle::visual
