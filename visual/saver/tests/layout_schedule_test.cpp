#include "visual/saver/core/layout_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

// One thing that happens to the saver, and what the schedule answers to it.
struct Step {
  enum Kind { AskStep, DoneStep, DestroyedStep } kind;
  std::size_t liveWindows = 0;  // DoneStep: windows left after the layout
  bool retired = false;         // DestroyedStep: the window went with its monitor
  int answer = 0;               // AskStep, DestroyedStep: 1 for true, 0 for false; DoneStep: an AfterLayout
};

constexpr int kDone = static_cast<int>(AfterLayout::Done);
constexpr int kAgain = static_cast<int>(AfterLayout::LayOutAgain);
constexpr int kEnd = static_cast<int>(AfterLayout::EndSaver);

Step Ask(bool layOutNow) { return {Step::AskStep, 0, false, layOutNow ? 1 : 0}; }
Step Done(std::size_t live, int after) { return {Step::DoneStep, live, false, after}; }
Step Destroyed(bool retired, bool endsSaver) { return {Step::DestroyedStep, 0, retired, endsSaver ? 1 : 0}; }

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool ending;  // afterwards
};

const Case kCases[] = {
    {"the start lays out once", {Ask(true), Done(2, kDone)}, false},
    {"a start that made no window does not end the saver: the program never runs its loop",
     {Ask(true), Done(0, kDone)}, false},
    {"a display change later lays out again", {Ask(true), Done(1, kDone), Ask(true), Done(2, kDone)}, false},
    // A window in the making lets a sent WM_DISPLAYCHANGE in: it waits for the layout in hand.
    {"a change during a layout is taken up once that one is done",
     {Ask(true), Ask(false), Done(2, kAgain), Done(2, kDone)}, false},
    {"several changes during a layout make one more pass, not several",
     {Ask(true), Ask(false), Ask(false), Done(1, kAgain), Done(1, kDone)}, false},
    {"a change during the pass taken up makes another",
     {Ask(true), Ask(false), Done(1, kAgain), Ask(false), Done(1, kAgain), Done(1, kDone)}, false},
    {"a change that leaves no window ends the saver", {Ask(true), Done(1, kDone), Ask(true), Done(0, kEnd)}, true},
    {"a pass taken up that leaves no window ends the saver",
     {Ask(true), Ask(false), Done(1, kAgain), Done(0, kEnd)}, true},
    {"a retired window does not end the saver",
     {Ask(true), Done(2, kDone), Ask(true), Destroyed(true, false), Done(1, kDone)}, false},
    {"a window closed for good ends the saver, once",
     {Ask(true), Done(2, kDone), Destroyed(false, true), Destroyed(false, false), Destroyed(true, false)}, true},
    {"no layout once the saver is ending", {Ask(true), Done(2, kDone), Destroyed(false, true), Ask(false)}, true},
    {"a window closed for good during a layout stops the passes taken up",
     {Ask(true), Done(2, kDone), Ask(true), Ask(false), Destroyed(false, true), Done(0, kDone)}, true},
};

TEST(LayoutSchedule, LaysOutOnceAtATimeAndEndsTheSaverOnlyForGood) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LayoutSchedule schedule;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      switch (step.kind) {
        case Step::AskStep:
          EXPECT_EQ(schedule.LayoutAsked() ? 1 : 0, step.answer) << i;
          break;
        case Step::DoneStep:
          EXPECT_EQ(static_cast<int>(schedule.LayoutDone(step.liveWindows)), step.answer) << i;
          break;
        case Step::DestroyedStep:
          EXPECT_EQ(schedule.WindowDestroyed(step.retired) ? 1 : 0, step.answer) << i;
          break;
      }
    }
    EXPECT_EQ(schedule.ending(), c.ending);
  }
}

TEST(LayoutSchedule, OnlyTheStartsLayoutIsTheFirst) {
  LayoutSchedule schedule;
  ASSERT_TRUE(schedule.LayoutAsked());
  EXPECT_TRUE(schedule.firstLayout());
  EXPECT_FALSE(schedule.LayoutAsked());  // a change while the start's windows are made
  EXPECT_EQ(schedule.LayoutDone(1), AfterLayout::LayOutAgain);
  // The pass taken up after the start is a change of layout like any later one.
  EXPECT_FALSE(schedule.firstLayout());
  EXPECT_EQ(schedule.LayoutDone(1), AfterLayout::Done);
  EXPECT_FALSE(schedule.firstLayout());
}

}  // namespace
}  // namespace tobrelle::visual
