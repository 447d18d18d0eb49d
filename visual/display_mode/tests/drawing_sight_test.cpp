/*
 * Checks when the mode may draw and when it is due to ask the server about the monitor. Mapping,
 * covering and monitor answers are fed to a DrawingSight by hand, with times given in
 * microseconds, so no display, clock or waiting is involved. One test runs a table of changes at
 * time 0; the other moves the time forward to check the spacing of the questions.
 */
#include "visual/display_mode/core/drawing_sight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tobrelle::visual {
namespace {

enum class Change { Map, Unmap, Cover, Uncover, MonitorOn, MonitorOff, MonitorNotKnown };

// One row holds the two constructor arguments, the changes in order, and what must hold after the
// last of them. The two results are independent: with DPMS and no answer yet, a window counts as
// seen while the question is still due.
struct SightCase {
  const char* what;
  bool mappedAtStart;
  bool monitorReported;
  std::vector<Change> changes;  // each at 0
  bool seen;
  bool asksMonitor;  // at 0, after the changes
};

// Constant expressions, as the switch below uses them as case labels.
constexpr auto kMap = Change::Map;
constexpr auto kUnmap = Change::Unmap;
constexpr auto kCover = Change::Cover;
constexpr auto kUncover = Change::Uncover;
constexpr auto kOn = Change::MonitorOn;
constexpr auto kOff = Change::MonitorOff;
constexpr auto kNotKnown = Change::MonitorNotKnown;

const SightCase kCases[] = {
    {"a mapped window on a server without DPMS", true, false, {}, true, false},
    {"a window not yet mapped", false, false, {}, false, false},
    {"mapped later", false, false, {kMap}, true, false},
    {"unmapped", true, false, {kUnmap}, false, false},
    // VisibilityFullyObscured, as for an unmapped window
    {"wholly covered", true, false, {kCover}, false, false},
    {"uncovered again", true, false, {kCover, kUncover}, true, false},
    {"uncovered but unmapped", true, false, {kCover, kUnmap, kUncover}, false, false},
    // the first answer is asked for at once
    {"a server with DPMS, not asked yet", true, true, {}, true, true},
    {"the monitor on", true, true, {kOn}, true, false},
    {"the monitor off", true, true, {kOff}, false, false},
    {"the monitor on again", true, true, {kOff, kOn}, true, false},
    // DPMS disabled: the server says nothing of the monitor
    {"DPMS disabled after the monitor was off", true, true, {kOff, kNotKnown}, true, false},
    {"the monitor off and the window covered", true, true, {kOff, kCover, kOn}, false, false},
    // a covered or unmapped window waits for its own events, and asks once they come
    {"covered: the monitor is not asked about", true, true, {kCover}, false, false},
    {"unmapped: nor then", false, true, {}, false, false},
};

TEST(DrawingSight, SeenOnlyMappedUncoveredAndWithTheMonitorOn) {
  for (const SightCase& c : kCases) {
    DrawingSight sight(c.mappedAtStart, c.monitorReported);
    for (Change change : c.changes) {
      switch (change) {
        case kMap: sight.Mapped(true); break;
        case kUnmap: sight.Mapped(false); break;
        case kCover: sight.FullyObscured(true); break;
        case kUncover: sight.FullyObscured(false); break;
        case kOn: sight.Monitor(MonitorPower::On, 0); break;
        case kOff: sight.Monitor(MonitorPower::Off, 0); break;
        case kNotKnown: sight.Monitor(MonitorPower::NotKnown, 0); break;
      }
    }
    EXPECT_EQ(sight.Seen(), c.seen) << c.what;
    // An answer given at 0 is still fresh at 0, so the one row that expects true has a visible
    // window and no answer yet.
    EXPECT_EQ(sight.AskMonitorAt(0), c.asksMonitor) << c.what;
  }
}

TEST(DrawingSight, AMonitorTurnedOffIsAskedAboutOnceASecond) {
  DrawingSight sight(true, true);
  EXPECT_EQ(sight.MicrosecondsUntilAsk(5'000'000), 0u);
  sight.Monitor(MonitorPower::Off, 5'000'000);
  EXPECT_FALSE(sight.Seen());
  EXPECT_EQ(sight.MicrosecondsUntilAsk(5'000'000), kMonitorAskPeriodUs);
  // Of the second that began at 5'000'000, 400'000 have passed, which leaves 600'000.
  EXPECT_EQ(sight.MicrosecondsUntilAsk(5'400'000), 600'000u);
  EXPECT_TRUE(sight.AskMonitorAt(6'000'000));
  sight.Monitor(MonitorPower::On, 6'000'000);
  EXPECT_TRUE(sight.Seen());
  // While covered nothing is asked, however long: the window's uncovering wakes the mode.
  sight.FullyObscured(true);
  // UINT64_MAX means that no question is due at all; the mode's loop then polls without a timeout.
  EXPECT_EQ(sight.MicrosecondsUntilAsk(60'000'000), UINT64_MAX);
  sight.FullyObscured(false);
  // The last answer dates from 6'000'000 and is 54 seconds old, so the question is due as soon as
  // the window shows again.
  EXPECT_TRUE(sight.AskMonitorAt(60'000'000));
}

}  // namespace
}  // namespace tobrelle::visual
