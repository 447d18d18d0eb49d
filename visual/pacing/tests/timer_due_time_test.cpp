#include "visual/pacing/timer_due_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tobrelle::visual {
namespace {

TEST(WaitableTimerDueTimeTest, RelativeHundredNanosecondsRoundedUp) {
  struct Case {
    std::uint64_t ticks;
    std::uint64_t ticksPerSecond;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0, 10'000'000, 0},                  // due now: signals at once
      {333'334, 10'000'000, -333'334},     // a 30th of a second on the usual 10 MHz counter
      {1, 10'000'000, -1},                 // one tick is one unit
      {1, 3'579'545, -3},                  // 2.79 units on the ACPI timer's rate: up to 3, never early
      {119'318, 3'579'545, -333'333},      // a 30th of a second there in whole ticks: 333 332.9 units
      {3'579'545, 3'579'545, -10'000'000},  // exactly a second
      {1, 1'000'000'000, -1},              // a tenth of a unit still waits one
      {5, 0, 0},                           // no counter rate: due now
      // A wait of many years on a fast counter does not overflow: it saturates at the longest wait.
      {std::numeric_limits<std::uint64_t>::max(), 1, std::numeric_limits<std::int64_t>::min() + 1},
      // The edge: 922 337 203 685 seconds (INT64_MAX / 10^7) is the first that saturates; the second
      // before it is still counted out.
      {922'337'203'684, 1, -9'223'372'036'840'000'000},
      {922'337'203'685, 1, std::numeric_limits<std::int64_t>::min() + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitableTimerDueTime(c.ticks, c.ticksPerSecond), c.expected) << c.ticks << " at " << c.ticksPerSecond;
  }
}

}  // namespace
}  // namespace tobrelle::visual
