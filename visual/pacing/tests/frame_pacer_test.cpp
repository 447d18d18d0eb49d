#include "visual/pacing/frame_pacer.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "visual/pacing/tests/scripted_loop.h"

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
TEST(FramePacerTest, LateFramesKeepTheGridOrSkipWhatWasMissed) {
  struct Case {
    std::uint64_t start;    // when the second frame starts (the first started at 0, the second is due at 600)
    std::uint64_t nextDue;  // when the third frame is due
    std::uint64_t thenDue;  // and the fourth, the third having started when due
    const char* why;
  };
  const Case cases[] = {
      {600, 1200, 1800, "on time"},
      {850, 1200, 1800, "late by less than half a period: the grid is kept, not shifted by the delay"},
      {1000, 1200, 1800, "late by more than half a period: the grid is still kept, the next frame comes sooner"},
      {1199, 1200, 1800, "late by almost a period: the next grid point all the same, then the grid"},
      {1200, 1800, 2400, "late by a whole period: the missed slot is skipped"},
      {1500, 2100, 2700, "late by one and a half periods: the grid begins again at this frame"},
      {2150, 2750, 3350, "late by more than two periods: one frame next, no catch-up burst"},
      {300, 600, 1200, "drawn early (a forced redraw): the due frame stays where it was"},
  };
  for (const Case& c : cases) {
    FramePacer pacer(600, 1);
    pacer.FrameStarted(0);
    pacer.FrameStarted(c.start);
    EXPECT_EQ(c.start + pacer.TicksUntilDue(c.start), c.nextDue) << c.why;
    pacer.FrameStarted(c.nextDue);
    EXPECT_EQ(c.nextDue + pacer.TicksUntilDue(c.nextDue), c.thenDue) << c.why;
  }
}

// A loop on a clock whose waits end late: `wake` gives, for the tick at which a wait was to end, the tick
// at which it does. Runs a minute of frames and gives every frame's start.
std::vector<std::uint64_t> FrameStartsOfALateLoop(const std::function<std::uint64_t(std::uint64_t)>& wake) {
  FramePacer pacer(kTicksPerSecond, kFramesPerSecond);
  return FrameStartsOfALoop(pacer, wake, 10'000 /* 1 ms to draw a frame */, 1'000'000, 61 * kTicksPerSecond);
}

// Late wakes cost latency, never rate: a minute of frames holds 60 a second within half a percent, and no
// two frames come closer than the row's least gap, a period less the spread of the lateness. Wakes that
// are always late by the same time keep a whole period apart; wakes on Windows' default 15.6 ms timer
// tick (no fine timer granted) at least one tick apart; random lateness of 0 to 8 ms (a busy machine)
// at least 8.6 ms apart.
TEST(FramePacerTest, LateWakesKeepSixtyFramesASecond) {
  constexpr std::uint64_t kMillisecond = kTicksPerSecond / 1000;
  constexpr std::uint64_t kTimerTick = 156'250;  // 15.625 ms, 1/64 s
  std::mt19937 random(17);
  std::uniform_int_distribution<std::uint64_t> jitter(0, 8 * kMillisecond);
  struct Case {
    const char* wakes;
    std::function<std::uint64_t(std::uint64_t)> wake;
    std::uint64_t leastGap;  // ticks
  };
  const Case cases[] = {
      {"on time", [](std::uint64_t due) { return due; }, 166'666},
      {"5 ms late", [&](std::uint64_t due) { return due + 5 * kMillisecond; }, 166'666},
      {"9 ms late", [&](std::uint64_t due) { return due + 9 * kMillisecond; }, 166'666},
      {"15 ms late", [&](std::uint64_t due) { return due + 15 * kMillisecond; }, 166'666},
      {"on a 15.6 ms timer tick", [&](std::uint64_t due) { return (due + kTimerTick - 1) / kTimerTick * kTimerTick; },
       kTimerTick},
      {"0 to 8 ms late at random", [&](std::uint64_t due) { return due + jitter(random); }, 86'666},
  };
  for (const Case& c : cases) {
    const auto starts = FrameStartsOfALateLoop(c.wake);
    ASSERT_GE(starts.size(), 2u) << c.wakes;
    const double seconds = static_cast<double>(starts.back() - starts.front()) / kTicksPerSecond;
    const double rate = static_cast<double>(starts.size() - 1) / seconds;
    EXPECT_NEAR(rate, 60.0, 0.3) << c.wakes;
    std::uint64_t leastGap = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t k = 1; k < starts.size(); ++k) leastGap = std::min(leastGap, starts[k] - starts[k - 1]);
    EXPECT_GE(leastGap, c.leastGap) << c.wakes << ": " << rate << " frames a second";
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

TEST(FramePacerTest, APeriodOfZeroStartedNearTheClocksEndIsAlwaysDue) {
  // Nothing is scheduled at a rate of 0: a due time left at 0 lies just ahead of a clock near its end.
  constexpr std::uint64_t kEnd = std::numeric_limits<std::uint64_t>::max();
  FramePacer pacer(0, 60);
  pacer.FrameStarted(kEnd - 5);
  for (const std::uint64_t now : {kEnd - 5, kEnd - 1, kEnd, std::uint64_t{0}, std::uint64_t{3}}) {
    EXPECT_EQ(pacer.TicksUntilDue(now), 0u) << now;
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
