#include "visual/pacing/wait_milliseconds.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace tobrelle::visual {
namespace {

TEST(WaitMillisecondsTest, RoundsUpToWholeMilliseconds) {
  struct Case {
    std::uint64_t ticks;
    std::uint64_t ticksPerSecond;
    std::uint32_t milliseconds;
  };
  const Case cases[] = {
      {0, 10'000'000, 0},
      {1, 10'000'000, 1},               // a tenth of a microsecond still waits a whole millisecond
      {10'000, 10'000'000, 1},          // exactly 1 ms
      {10'001, 10'000'000, 2},
      {166'667, 10'000'000, 17},        // a whole 1/60 s period of a 10 MHz counter
      {59'659, 3'579'545, 17},          // and of the ACPI timer's 3.579545 MHz
      {1'000, 1'000, 1'000},            // a millisecond clock: unchanged
      {123'456'789, 1'000'000'000, 124},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WaitMilliseconds(c.ticks, c.ticksPerSecond), c.milliseconds) << c.ticks << " / " << c.ticksPerSecond;
  }
}

TEST(WaitMillisecondsTest, StaysAFiniteWaitAndNeverOverflows) {
  // 0xFFFFFFFF would wait for ever; a huge remaining time waits as long as a finite wait can.
  EXPECT_EQ(WaitMilliseconds(UINT64_MAX, 10'000'000), 0xFFFFFFFEu);
  EXPECT_EQ(WaitMilliseconds(UINT64_MAX, 1), 0xFFFFFFFEu);
  EXPECT_EQ(WaitMilliseconds(UINT64_MAX - 1, UINT64_MAX), 1000u);  // rest * 1000 would overflow a naive sum
  EXPECT_EQ(WaitMilliseconds(5, 0), 0u);
}

}  // namespace
}  // namespace tobrelle::visual
