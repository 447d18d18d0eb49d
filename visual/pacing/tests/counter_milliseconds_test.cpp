#include "visual/pacing/counter_milliseconds.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace tobrelle::visual {
namespace {

TEST(CounterMillisecondsTest, WholeMillisecondsOfTheCounter) {
  struct Case {
    std::uint64_t ticks;
    std::uint64_t ticksPerSecond;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0, 10'000'000, 0},
      {9'999, 10'000'000, 0},        // under a millisecond
      {10'000, 10'000'000, 1},
      {166'667, 10'000'000, 16},     // one frame at 60 a second: 16.67 ms, rounded down
      {3'579'545, 3'579'545, 1000},  // the ACPI timer's rate
      {1'000'000, 0, 0},             // no counter
      // A year of a 10 MHz counter: 31 536 000 000 ms, kept modulo 2^32 as timeGetTime wraps.
      {365ull * 24 * 3600 * 10'000'000, 10'000'000, static_cast<std::uint32_t>(31'536'000'000ull)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CounterMilliseconds(c.ticks, c.ticksPerSecond), c.expected) << c.ticks << " at " << c.ticksPerSecond;
  }
}

TEST(CounterMillisecondsTest, StepsOfAFrameAreSixteenAndSeventeen) {
  // A frame every 166 666.67 ticks: the clock's steps are 16 and 17 ms, two of 17 to one of 16.
  std::uint32_t last = CounterMilliseconds(0, 10'000'000);
  int sixteens = 0, seventeens = 0;
  for (std::uint64_t k = 1; k <= 300; ++k) {
    const std::uint32_t now = CounterMilliseconds(k * 10'000'000 / 60, 10'000'000);
    const std::uint32_t step = now - last;
    ASSERT_TRUE(step == 16 || step == 17) << k << ": " << step;
    (step == 16 ? sixteens : seventeens)++;
    last = now;
  }
  EXPECT_EQ(sixteens, 100);
  EXPECT_EQ(seventeens, 200);
}

}  // namespace
}  // namespace tobrelle::visual
