/*
 * Checks StartShowMode against a scripted system that logs each call by name, so one comparison
 * covers both which calls were made and their order. Each case pairs the two inputs, the switch
 * and the window's outcome, with the expected log and exit code.
 */
#include "shell/show/core/show_mode_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobrelle::show {
namespace {

class RecordingStart final : public ShowModeStartSystem {
 public:
  // What LoadShowModeWindow answers; set it before StartShowMode runs.
  bool windowCreated = true;
  std::vector<std::string> calls;

  void HideCursor() override { calls.push_back("hide"); }
  void ShowCursorAgain() override { calls.push_back("show"); }
  bool LoadShowModeWindow() override {
    calls.push_back("load");
    return windowCreated;
  }
  int RunMessageLoop() override {
    calls.push_back("loop");
    return 0;
  }
};

TEST(StartShowMode, LivesInTheLoopOrEndsWithTheCursorGivenBack) {
  struct Case {
    bool hideCursor;
    bool windowCreated;
    std::vector<std::string> calls;
    int result;
  } const cases[] = {
      {true, true, {"hide", "load", "loop"}, 0},               // "S": hidden once, shown by the unload step
      {false, true, {"load", "loop"}, 0},                      // no arguments: the cursor left alone
      {true, false, {"hide", "load", "show"}, kShowModeWindowFailed},  // no window: no loop for ever
      {false, false, {"load"}, kShowModeWindowFailed},
  };
  for (const Case& c : cases) {
    RecordingStart system;
    system.windowCreated = c.windowCreated;
    // gtest streams a bool as a word, so a failure marked truefalse is the hidden cursor with no
    // window.
    EXPECT_EQ(StartShowMode(system, c.hideCursor), c.result) << c.hideCursor << c.windowCreated;
    EXPECT_EQ(system.calls, c.calls) << c.hideCursor << c.windowCreated;
  }
}

}  // namespace
}  // namespace tobrelle::show
