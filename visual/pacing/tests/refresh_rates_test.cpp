// The pacer at the refresh rates of today's monitors, on a scripted clock: one frame per refresh, none
// skipped while the machine keeps up, none doubled, frames dropped evenly when it cannot, and one thread
// keeping two monitors of different rates at their own.

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "visual/pacing/frame_pacer.h"
#include "visual/pacing/frame_rate.h"
#include "visual/pacing/paced_windows.h"
#include "visual/pacing/tests/scripted_loop.h"

namespace tobrelle::visual {
namespace {

constexpr std::uint64_t kTicksPerSecond = 10'000'000;  // QueryPerformanceCounter on current Windows
constexpr std::uint64_t kMillisecond = kTicksPerSecond / 1000;
constexpr std::uint64_t kRates[] = {50, 60, 75, 120, 144, 165, 240};

// Which refresh of a monitor at `hertz`, its first one beginning at `origin`, the tick `t` falls in.
std::uint64_t Refresh(std::uint64_t t, std::uint64_t origin, std::uint64_t hertz) {
  return (t - origin) * hertz / kTicksPerSecond;
}

// The first tick of refresh `k`: frames are due on whole ticks, never before their refresh begins.
std::uint64_t RefreshStart(std::uint64_t k, std::uint64_t origin, std::uint64_t hertz) {
  return origin + (k * kTicksPerSecond + hertz - 1) / hertz;
}

// A loop drawing one window: `wake` gives, for the tick at which a wait was to end, the tick at which it
// does; each frame takes `drawTicks` to draw. Every frame's start over `seconds`, from tick 1'000'000.
std::vector<std::uint64_t> FrameStarts(std::uint64_t hertz, const std::function<std::uint64_t(std::uint64_t)>& wake,
                                       std::uint64_t drawTicks, std::uint64_t seconds) {
  FramePacer pacer = PacerAtRate(kTicksPerSecond, {hertz, 1});
  const std::uint64_t origin = 1'000'000;
  return FrameStartsOfALoop(pacer, wake, drawTicks, origin, origin + seconds * kTicksPerSecond);
}

TEST(RefreshRates, AReportedRateGivesTheRefreshItStandsFor) {
  const struct {
    std::uint32_t reported;
    FrameRate rate;
  } cases[] = {
      {0, {60, 1}},  // the hardware's default
      {1, {60, 1}},
      {50, {50, 1}},
      {60, {60, 1}},
      {75, {75, 1}},
      {120, {120, 1}},
      {144, {144, 1}},
      {165, {165, 1}},
      {240, {240, 1}},
      {59, {60000, 1001}},  // 59.94, which Windows reports as 59
      {23, {24000, 1001}},
      {29, {30000, 1001}},
      {119, {120000, 1001}},
      {143, {144000, 1001}},
      {239, {240000, 1001}},
      {11, {11, 1}},  // one below a multiple of 6 too, but no such mode: as it is
      {100, {100, 1}},
      {85, {85, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(RefreshRateFromReported(c.reported), c.rate) << c.reported;
}

TEST(RefreshRates, SixtyIsTheScheduleThePacerHasAlwaysKept) {
  FramePacer atRate = PacerAtRate(kTicksPerSecond, kSixtyFramesASecond);
  FramePacer always(kTicksPerSecond, 60);
  for (std::uint64_t now = 123; now < 2 * kTicksPerSecond; now += 997) {
    ASSERT_EQ(atRate.TicksUntilDue(now), always.TicksUntilDue(now)) << now;
    if (atRate.TicksUntilDue(now) == 0) {
      atRate.FrameStarted(now);
      always.FrameStarted(now);
    }
  }
}

TEST(RefreshRates, APromptLoopDrawsInEveryRefreshOnce) {
  for (const std::uint64_t hertz : kRates) {
    const auto starts = FrameStarts(hertz, [](std::uint64_t due) { return due; }, kMillisecond / 2, 10);
    ASSERT_EQ(starts.size(), 10 * hertz) << hertz << " Hz: ten seconds of refreshes";
    for (std::size_t k = 0; k < starts.size(); ++k) {
      ASSERT_EQ(starts[k], RefreshStart(k, starts[0], hertz)) << hertz << " Hz, frame " << k;
    }
  }
}

// Wakes that come late by less than a period: every refresh still gets exactly its one frame (its start
// falls in it), so none is skipped and none doubled, and the rate is the monitor's.
TEST(RefreshRates, LateWakesSkipNoRefreshAndDoubleNone) {
  for (const std::uint64_t hertz : kRates) {
    const std::uint64_t period = kTicksPerSecond / hertz;
    std::mt19937 random(static_cast<std::uint32_t>(hertz));
    std::uniform_int_distribution<std::uint64_t> upToHalf(0, period / 2);
    const struct {
      const char* wakes;
      std::function<std::uint64_t(std::uint64_t)> wake;
    } cases[] = {
          {"30 % of a period late", [&](std::uint64_t due) { return due + period * 3 / 10; }},
          {"90 % of a period late", [&](std::uint64_t due) { return due + period * 9 / 10; }},
          {"0 to 50 % late at random", [&](std::uint64_t due) { return due + upToHalf(random); }},
          // A timed wait in whole milliseconds that ends on the next one, and a busy machine on top.
          {"on a 1 ms timer, then up to 50 % late",
           [&](std::uint64_t due) { return (due + kMillisecond - 1) / kMillisecond * kMillisecond + upToHalf(random); }},
      };
    for (const auto& c : cases) {
      const auto starts = FrameStarts(hertz, c.wake, period / 20, 10);
      ASSERT_GE(starts.size(), 10 * hertz - 1) << hertz << " Hz, " << c.wakes;
      for (std::size_t k = 0; k < starts.size(); ++k) {
        ASSERT_EQ(Refresh(starts[k], starts[0], hertz), k) << hertz << " Hz, " << c.wakes << ", frame " << k;
      }
    }
  }
}

// The rules for a frame that starts late, in periods of the monitor's rate: late by less than a period it
// keeps the schedule (the next frame comes sooner); late by a period or more the schedule begins again at
// it, so missed refreshes are skipped, not caught up in a burst; drawn early, the due frame stays.
TEST(RefreshRates, TheLateFrameRulesHoldAtEveryRate) {
  const struct {
    double start;    // when the second frame starts, in periods after the first (due at 1)
    bool restarts;   // the schedule begins again at it
    const char* why;
  } cases[] = {
      {1.0, false, "on time"},
      {1.4, false, "late by less than half a period"},
      {1.99, false, "late by almost a period"},
      {2.0, true, "late by a whole period: the missed refresh is skipped"},
      {2.5, true, "late by one and a half periods"},
      {3.7, true, "late by more than two periods: one frame next, no burst"},
      {0.5, false, "drawn early: the due frame stays where it was"},
  };
  for (const std::uint64_t hertz : kRates) {
    for (const auto& c : cases) {
      FramePacer pacer = PacerAtRate(kTicksPerSecond, {hertz, 1});
      pacer.FrameStarted(0);
      const auto start = static_cast<std::uint64_t>(std::ceil(c.start * kTicksPerSecond / hertz));
      pacer.FrameStarted(start);
      // The next two frames: refreshes 2 and 3 of the first schedule (1 and 2 for an early one), or 1 and
      // 2 of the one that begins at this frame.
      const std::uint64_t origin = c.restarts ? start : 0;
      const std::uint64_t next = c.restarts ? 1 : (c.start < 1.0 ? 1 : 2);
      const std::uint64_t due = start + pacer.TicksUntilDue(start);
      EXPECT_EQ(due, RefreshStart(next, origin, hertz)) << hertz << " Hz: " << c.why;
      pacer.FrameStarted(due);
      EXPECT_EQ(due + pacer.TicksUntilDue(due), RefreshStart(next + 1, origin, hertz)) << hertz << " Hz: " << c.why;
    }
  }
}

// A machine that takes longer than a refresh to draw a frame: frames follow each other as fast as it
// draws, never two in one refresh, and the refreshes without a new frame are spread evenly: the
// refreshes between one frame and the next are always the whole number below or above the draw time.
TEST(RefreshRates, AMachineThatCannotKeepUpDropsFramesEvenly) {
  for (const std::uint64_t hertz : kRates) {
    for (const double periods : {1.1, 1.5, 2.5, 3.0}) {
      const auto drawTicks = static_cast<std::uint64_t>(periods * kTicksPerSecond / hertz);
      const auto starts = FrameStarts(hertz, [](std::uint64_t due) { return due; }, drawTicks, 10);
      const std::uint64_t least = drawTicks * hertz / kTicksPerSecond;  // whole refreshes in a frame's drawing
      const std::uint64_t most = least + 1;
      for (std::size_t k = 1; k < starts.size(); ++k) {
        ASSERT_EQ(starts[k] - starts[k - 1], drawTicks) << hertz << " Hz, " << periods << " periods, frame " << k;
        const std::uint64_t refreshes = Refresh(starts[k], starts[0], hertz) - Refresh(starts[k - 1], starts[0], hertz);
        ASSERT_GE(refreshes, least) << hertz << " Hz, " << periods << " periods, frame " << k;
        ASSERT_LE(refreshes, most) << hertz << " Hz, " << periods << " periods, frame " << k;
      }
      const double rate = static_cast<double>(starts.size() - 1) * kTicksPerSecond / (starts.back() - starts[0]);
      EXPECT_NEAR(rate, hertz / periods, hertz / periods / 200) << hertz << " Hz, " << periods << " periods";
    }
  }
}

// Two monitors' windows drawn by one thread, as the saver draws them: each keeps its own monitor's rate.
struct ScriptedWindow {
  std::uint64_t hertz;
  std::uint64_t drawTicks;
  FramePacer pacer = PacerAtRate(kTicksPerSecond, {hertz, 1});
  std::vector<std::uint64_t> starts{};
};

void RunOneThread(std::vector<ScriptedWindow>& windows, std::uint64_t seconds,
                  const std::function<std::uint64_t(std::uint64_t)>& wake) {
  const auto pacerOf = [](auto& w) -> auto& { return w.pacer; };
  const std::uint64_t end = seconds * kTicksPerSecond;
  std::uint64_t now = 0;
  while (now < end) {
    const std::uint64_t start = now;
    const bool drawn = DrawDueFrames(windows, start, pacerOf, [&](ScriptedWindow& w) {
      w.starts.push_back(start);
      now += w.drawTicks;
    });
    if (!drawn) now = wake(now + TicksUntilFirstDue(windows, now, pacerOf, kTicksPerSecond));
  }
}

TEST(RefreshRates, OneThreadKeepsTwoMonitorsAtSixtyAndAHundredAndFortyFourEach) {
  std::mt19937 random(5);
  std::uniform_int_distribution<std::uint64_t> upToAMillisecond(0, kMillisecond);
  const struct {
    const char* wakes;
    std::function<std::uint64_t(std::uint64_t)> wake;
  } cases[] = {
      {"on time", [](std::uint64_t due) { return due; }},
      {"up to 1 ms late", [&](std::uint64_t due) { return due + upToAMillisecond(random); }},
  };
  for (const auto& c : cases) {
    std::vector<ScriptedWindow> windows{{.hertz = 60, .drawTicks = 2 * kMillisecond},
                                        {.hertz = 144, .drawTicks = 2 * kMillisecond}};
    RunOneThread(windows, 10, c.wake);
    for (const ScriptedWindow& w : windows) {
      ASSERT_GE(w.starts.size(), 10 * w.hertz - 1) << w.hertz << " Hz, " << c.wakes;
      ASSERT_LE(w.starts.size(), 10 * w.hertz + 1) << w.hertz << " Hz, " << c.wakes;
      for (std::size_t k = 0; k < w.starts.size(); ++k) {
        ASSERT_EQ(Refresh(w.starts[k], w.starts[0], w.hertz), k) << w.hertz << " Hz, " << c.wakes << ", frame " << k;
      }
    }
  }
}

// The 60 Hz window takes longer to draw than a refresh of the 144 Hz one: the fast window loses the
// refreshes its neighbour's frames cover, at most one each, and never gets more than one a refresh; the
// slow window keeps every refresh of its own.
TEST(RefreshRates, ASlowNeighbourCostsTheFastWindowFramesNotItsRate) {
  std::vector<ScriptedWindow> windows{{.hertz = 60, .drawTicks = 8 * kMillisecond},
                                      {.hertz = 144, .drawTicks = kMillisecond}};
  RunOneThread(windows, 10, [](std::uint64_t due) { return due; });
  const ScriptedWindow& slow = windows[0];
  const ScriptedWindow& fast = windows[1];
  ASSERT_GE(slow.starts.size(), 599u);
  for (std::size_t k = 0; k < slow.starts.size(); ++k) ASSERT_EQ(Refresh(slow.starts[k], slow.starts[0], 60), k) << k;
  EXPECT_GE(fast.starts.size(), 1440u - 600u - 1u);
  EXPECT_LE(fast.starts.size(), 1440u + 1u);
  for (std::size_t k = 1; k < fast.starts.size(); ++k) ASSERT_GT(fast.starts[k], fast.starts[k - 1]) << k;
}

TEST(RefreshRates, NoWindowsWaitAsLongAsTheLoopSays) {
  std::vector<ScriptedWindow> none;
  EXPECT_EQ(TicksUntilFirstDue(none, 0, [](auto& w) -> auto& { return w.pacer; }, 1234u), 1234u);
}

}  // namespace
}  // namespace tobrelle::visual
