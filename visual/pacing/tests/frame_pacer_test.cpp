#include "visual/pacing/frame_pacer.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace tobrelle::visual {
namespace {

// A 10 MHz counter, as QueryPerformanceCounter reports on current Windows: 1/60 s is 166666.67 ticks.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kFramesPerSecond = 60;

// Draws a frame whenever one is due, reading the scripted clock as a loop would: the start of every frame
// a loop that waits exactly as long as it is told would see, beginning at `start`.
std::vector<std::uint64_t> FrameStartsOfAPromptLoop(FramePacer& pacer, std::uint64_t start, int frames) {
  std::vector<std::uint64_t> starts;
  std::uint64_t now = start;
  for (int i = 0; i < frames; ++i) {
    now += pacer.TicksUntilDue(now);
    EXPECT_EQ(pacer.TicksUntilDue(now), 0u) << i;
    pacer.FrameStarted(now);
    starts.push_back(now);
  }
  return starts;
}

TEST(FramePacerTest, TheFirstFrameIsDueAtOnce) {
  FramePacer pacer(kTicksPerSecond, kFramesPerSecond);
  EXPECT_EQ(pacer.TicksUntilDue(123456), 0u);
}

TEST(FramePacerTest, AFrameEverySixtiethOfASecondWithoutDrift) {
  FramePacer pacer(kTicksPerSecond, kFramesPerSecond);
  const std::uint64_t start = 5'000'000;
  const auto starts = FrameStartsOfAPromptLoop(pacer, start, 6001);
  for (std::size_t k = 1; k < starts.size(); ++k) {
    const std::uint64_t step = starts[k] - starts[k - 1];
    ASSERT_TRUE(step == 166666 || step == 166667) << k << ": " << step;
  }
  // 6000 frames are exactly 100 s: the rounding of each period does not add up.
  EXPECT_EQ(starts[6000] - start, 100 * kTicksPerSecond);
}

TEST(FramePacerTest, WaitsOnlyTheRestOfThePeriodAfterAFrameThatTookTime) {
  FramePacer pacer(600, 1);  // a period of 600 ticks
  pacer.FrameStarted(1000);
  EXPECT_EQ(pacer.TicksUntilDue(1000), 600u);
  EXPECT_EQ(pacer.TicksUntilDue(1450), 150u);  // the frame took 450 ticks to draw
  EXPECT_EQ(pacer.TicksUntilDue(1600), 0u);
  EXPECT_EQ(pacer.TicksUntilDue(1700), 0u);  // overdue
}

// Where the next frame is due after a frame that started at a given point of the 600-tick grid.
TEST(FramePacerTest, LateFramesSkipWhatWasMissed) {
  struct Case {
    std::uint64_t start;    // when the second frame starts (the first started at 0, the second is due at 600)
    std::uint64_t nextDue;  // when the third frame is due
    const char* why;
  };
  const Case cases[] = {
      {600, 1200, "on time"},
      {850, 1200, "late by less than half a period: the grid is kept, not shifted by the delay"},
      {1000, 1600, "late by more than half a period: the grid begins again, no frame right after it"},
      {1199, 1799, "late by almost a period: a whole period to the next"},
      {1200, 1800, "late by a whole period: the missed slot is skipped"},
      {2150, 2750, "late by more than two periods: one frame next, no catch-up burst"},
      {300, 600, "drawn early (a forced redraw): the due frame stays where it was"},
  };
  for (const Case& c : cases) {
    FramePacer pacer(600, 1);
    pacer.FrameStarted(0);
    pacer.FrameStarted(c.start);
    EXPECT_EQ(c.start + pacer.TicksUntilDue(c.start), c.nextDue) << c.why;
    pacer.FrameStarted(c.nextDue);
    EXPECT_EQ(pacer.TicksUntilDue(c.nextDue), 600u) << c.why << ": the frame after runs on the grid again";
  }
}

TEST(FramePacerTest, ACounterThatWrapsKeepsTheRate) {
  FramePacer pacer(kTicksPerSecond, kFramesPerSecond);
  const std::uint64_t start = std::numeric_limits<std::uint64_t>::max() - 500'000;  // wraps at the 4th frame
  const auto starts = FrameStartsOfAPromptLoop(pacer, start, 8);
  for (std::size_t k = 1; k < starts.size(); ++k) {
    const std::uint64_t step = starts[k] - starts[k - 1];  // modular difference
    EXPECT_TRUE(step == 166666 || step == 166667) << k << ": " << step;
  }
  EXPECT_LT(starts.back(), start) << "the counter did wrap during the run";
}

TEST(FramePacerTest, AClockThatJumpsBackwardsRestartsTheSchedule) {
  FramePacer pacer(600, 1);
  pacer.FrameStarted(10'000);
  pacer.FrameStarted(10'600);
  // The clock now reads before the last frame: no waiting for a due time that lies far ahead.
  EXPECT_EQ(pacer.TicksUntilDue(4000), 0u);
  pacer.FrameStarted(4000);
  EXPECT_EQ(pacer.TicksUntilDue(4000), 600u);
  EXPECT_EQ(pacer.TicksUntilDue(4600), 0u);
}

// A machine a little slower than the rate (a frame takes 700 ticks of a 600-tick period) draws one frame
// after the other: it never waits for a slot while its lateness grows.
TEST(FramePacerTest, ASlowMachineDrawsAsFastAsItCan) {
  FramePacer pacer(600, 1);
  for (std::uint64_t now = 0; now <= 10'000; now += 700) {
    EXPECT_EQ(pacer.TicksUntilDue(now), 0u) << now;
    pacer.FrameStarted(now);
  }
}

TEST(FramePacerTest, AFarJumpAheadIsOneLateFrame) {
  FramePacer pacer(kTicksPerSecond, kFramesPerSecond);
  pacer.FrameStarted(0);
  // A machine that slept for a year: one frame at once, then the steady rate from there.
  const std::uint64_t later = 365ull * 24 * 3600 * kTicksPerSecond + 12345;
  EXPECT_EQ(pacer.TicksUntilDue(later), 0u);
  pacer.FrameStarted(later);
  const std::uint64_t wait = pacer.TicksUntilDue(later);
  EXPECT_GT(wait, 0u);
  EXPECT_LE(wait, 166667u);
}

TEST(FramePacerTest, APeriodOfZeroPacesNothing) {
  for (const auto& period : {std::pair<std::uint64_t, std::uint64_t>{0, 60}, {kTicksPerSecond, 0}}) {
    FramePacer pacer(period.first, period.second);
    pacer.FrameStarted(100);
    EXPECT_EQ(pacer.TicksUntilDue(100), 0u) << period.first << "/" << period.second;
  }
}

TEST(FramePacerTest, AWholePeriodInMicrosecondsFromADelay) {
  // A delay of 16666 us between frames on a microsecond clock: exactly that many ticks apart.
  FramePacer pacer(16666, 1);
  const auto starts = FrameStartsOfAPromptLoop(pacer, 0, 4);
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{0, 16666, 33332, 49998}));
}

}  // namespace
}  // namespace tobrelle::visual
