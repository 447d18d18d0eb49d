#include "visual/wayland/core/cover_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

struct Report {
  // An identity only: small numbers serve, as no real surface is behind them.
  std::uintptr_t surface;
  double x;
  double y;
};

struct TravelCase {
  const char* what;
  std::vector<Report> reports;  // the last one is the one judged
  bool moved;
};

const TravelCase kTravelCases[] = {
    {"the first report is where the pointer starts", {{1, 100, 100}}, false},
    {"still", {{1, 100, 100}, {1, 100, 100}}, false},
    {"4 px along an axis is within the slack", {{1, 100, 100}, {1, 104, 100}}, false},
    {"4.1 px is beyond it", {{1, 100, 100}, {1, 100, 95.9}}, true},
    // 3 and 3 are within 4 on each axis, but 4.24 px away
    {"diagonal, measured as a distance", {{1, 100, 100}, {1, 103, 103}}, true},
    {"jitter around the start never adds up", {{1, 100, 100}, {1, 103, 100}, {1, 97, 100}, {1, 100, 103}}, false},
    {"a slow drift counts from the first report", {{1, 100, 100}, {1, 102, 100}, {1, 104, 100}, {1, 106, 100}}, true},
    {"another surface: another output", {{1, 100, 100}, {2, 100, 100}}, true},
};

TEST(PointerTravel, MovedOnlyBeyondTheSlackFromTheFirstReport) {
  for (const TravelCase& c : kTravelCases) {
    PointerTravel travel;
    bool moved = false;
    // Each answer overwrites the one before, so just the last report is judged while the earlier
    // ones build the state. In the slow drift the steps are 2 px each, yet 106 is 6 px from the
    // first report at 100, beyond the 4 px slack.
    for (const Report& report : c.reports) moved = travel.MovedTo(report.surface, report.x, report.y);
    EXPECT_EQ(moved, c.moved) << c.what;
  }
}

TEST(PointerTravel, ForgettingMakesTheNextReportAFirstOne) {
  PointerTravel travel;
  EXPECT_FALSE(travel.MovedTo(1, 0, 0));
  travel.Forget();
  // Surface 2 after surface 1 would count as a move, as the last travel case shows; after Forget
  // it is a new start. From (500, 500), the point (502, 502) is about 2.83 px away and (505, 500)
  // is 5 px.
  EXPECT_FALSE(travel.MovedTo(2, 500, 500));
  EXPECT_FALSE(travel.MovedTo(2, 502, 502));
  EXPECT_TRUE(travel.MovedTo(2, 505, 500));
}

struct InputCase {
  const char* what;
  std::vector<SeatInput> inputs;  // the pointer's moves at kAt, kNudged and kMoved, in turn
  int personAt;                   // the index of the first input that is a person's, -1 for none
};

constexpr auto kKey = SeatInput::KeyPressed;
constexpr auto kButton = SeatInput::ButtonPressed;
constexpr auto kScroll = SeatInput::Scrolled;
constexpr auto kTouch = SeatInput::TouchDown;
constexpr auto kPen = SeatInput::TabletToolDown;
constexpr auto kMove = SeatInput::PointerMoved;
constexpr auto kEnded = SeatInput::Ended;

// Where the pointer reports itself at its first, second and third move: a first place, 3 px from it
// (within the slack) and 8 px from it (beyond).
constexpr double kMoveX[] = {100.0, 103.0, 108.0};

const InputCase kInputCases[] = {
    {"a key", {kKey}, 0},
    {"a button", {kButton}, 0},
    {"a wheel's step or a touchpad's scroll", {kScroll}, 0},
    {"a finger on the screen", {kTouch}, 0},
    {"a pen's tip on a tablet", {kPen}, 0},
    // a key held as the covers came, let go; a scroll's end; a finger lifted
    {"only ends of what began before", {kEnded, kEnded}, -1},
    {"the pointer's first report is where it starts", {kMove}, -1},
    {"a nudge within the slack", {kMove, kMove}, -1},
    {"beyond the slack", {kMove, kMove, kMove}, 2},
    // the slack is the pointer's alone: a scroll after a nudge ends it at once
    {"a nudge, then a scroll", {kMove, kMove, kScroll}, 2},
    {"a lift, then a touch", {kEnded, kTouch}, 1},
};

TEST(InputRules, EveryInputIsAPersonsButThePointersMotionWithinItsSlack) {
  for (const InputCase& c : kInputCases) {
    InputRules rules;
    int personAt = -1;
    int moves = 0;
    for (std::size_t i = 0; i < c.inputs.size() && personAt < 0; ++i) {
      const SeatInput input = c.inputs[i];
      const double x = input == kMove ? kMoveX[moves++] : 0.0;
      if (rules.PersonArrived(input, 1, x, 100.0)) personAt = static_cast<int>(i);
    }
    EXPECT_EQ(personAt, c.personAt) << c.what;
  }
}

TEST(InputRules, ForgettingMakesThePointersNextReportAFirstOne) {
  InputRules rules;
  EXPECT_FALSE(rules.PersonArrived(kMove, 1, 0, 0));
  rules.Forget();
  EXPECT_FALSE(rules.PersonArrived(kMove, 1, 50, 50));
  EXPECT_TRUE(rules.PersonArrived(kMove, 1, 60, 50));
}

enum class Event { Idle, Active, Person };

struct ScheduleCase {
  const char* what;
  bool waitsForIdle;
  std::vector<Event> events;
  std::vector<CoverStep> steps;  // one per event
  bool coveredAtTheEnd;
};

constexpr auto kIdle = Event::Idle;
constexpr auto kActive = Event::Active;
constexpr auto kPerson = Event::Person;
constexpr auto kNothing = CoverStep::Nothing;
constexpr auto kCover = CoverStep::Cover;
constexpr auto kUncover = CoverStep::Uncover;
constexpr auto kEnd = CoverStep::End;

const ScheduleCase kScheduleCases[] = {
    {"started by an idle daemon: covered, a person ends it", false, {kPerson}, {kEnd}, true},
    // the daemon's own idleness reports mean nothing to a saver it started
    {"without --idle the seat's idleness is not watched", false, {kIdle, kActive, kPerson}, {kNothing, kNothing, kEnd}, true},
    {"--idle: nothing is covered before the seat is idle", true, {kPerson}, {kNothing}, false},
    // the compositor counts a nudge within the pointer's slack as activity; the saver does not
    {"--idle: the compositor's activity alone keeps the covers", true, {kIdle, kActive}, {kCover, kNothing}, true},
    {"--idle: a jitter's activity, then idleness again, then a person", true, {kIdle, kActive, kIdle, kPerson},
     {kCover, kNothing, kNothing, kUncover}, false},
    {"--idle: a person uncovers rather than ends", true, {kIdle, kPerson}, {kCover, kUncover}, false},
    // the compositor's word that the seat is active comes after the key that uncovered already
    {"--idle: a person, then the compositor's activity", true, {kIdle, kPerson, kActive}, {kCover, kUncover, kNothing}, false},
    {"--idle: covers again on the next idleness", true, {kIdle, kPerson, kActive, kIdle}, {kCover, kUncover, kNothing, kCover}, true},
    {"--idle: idleness twice covers once", true, {kIdle, kIdle}, {kCover, kNothing}, true},
};

TEST(CoverSchedule, CoversUncoversAndEnds) {
  for (const ScheduleCase& c : kScheduleCases) {
    CoverSchedule schedule(c.waitsForIdle);
    // The schedule must start covered exactly when it does not wait for idleness.
    EXPECT_EQ(schedule.Covered(), !c.waitsForIdle) << c.what;
    // Steps are read by the index of the events, so lists of unequal length have to stop the test
    // before the loop.
    ASSERT_EQ(c.events.size(), c.steps.size()) << c.what;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      CoverStep step = kNothing;
      switch (c.events[i]) {
        case kIdle: step = schedule.SeatIdle(); break;
        case kActive: step = schedule.SeatActive(); break;
        case kPerson: step = schedule.PersonArrived(); break;
      }
      EXPECT_EQ(step, c.steps[i]) << c.what << ", event " << i;
    }
    EXPECT_EQ(schedule.Covered(), c.coveredAtTheEnd) << c.what;
  }
}

}  // namespace
}  // namespace tobrelle::visual
