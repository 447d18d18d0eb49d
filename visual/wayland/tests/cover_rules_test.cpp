#include "visual/wayland/core/cover_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

struct Report {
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
    for (const Report& report : c.reports) moved = travel.MovedTo(report.surface, report.x, report.y);
    EXPECT_EQ(moved, c.moved) << c.what;
  }
}

TEST(PointerTravel, ForgettingMakesTheNextReportAFirstOne) {
  PointerTravel travel;
  EXPECT_FALSE(travel.MovedTo(1, 0, 0));
  travel.Forget();
  EXPECT_FALSE(travel.MovedTo(2, 500, 500));
  EXPECT_FALSE(travel.MovedTo(2, 502, 502));
  EXPECT_TRUE(travel.MovedTo(2, 505, 500));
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
    {"--idle: idle covers, activity uncovers", true, {kIdle, kActive}, {kCover, kUncover}, false},
    {"--idle: a person uncovers rather than ends", true, {kIdle, kPerson}, {kCover, kUncover}, false},
    // the compositor's word that the seat is active comes after the key that uncovered already
    {"--idle: a person, then the compositor's activity", true, {kIdle, kPerson, kActive}, {kCover, kUncover, kNothing}, false},
    {"--idle: covers again on the next idleness", true, {kIdle, kPerson, kActive, kIdle}, {kCover, kUncover, kNothing, kCover}, true},
    {"--idle: idleness twice covers once", true, {kIdle, kIdle}, {kCover, kNothing}, true},
};

TEST(CoverSchedule, CoversUncoversAndEnds) {
  for (const ScheduleCase& c : kScheduleCases) {
    CoverSchedule schedule(c.waitsForIdle);
    EXPECT_EQ(schedule.Covered(), !c.waitsForIdle) << c.what;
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
