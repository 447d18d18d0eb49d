// The one seed rule of the hosts that were given none: every source counts, and windows started at the
// same moment, or a moment apart, never share a seed.

#include "visual/host/core/instance_seed.h"

#include <gtest/gtest.h>

#include <set>

namespace tobrelle::visual {
namespace {

// A saver started at 2023-11-14 22:13:20 UTC, pid 4242, its first window's handle.
constexpr SeedSources kStart{.clockNanoseconds = 1'700'000'000'000'000'000u,
                             .steadyTicks = 123'456'789u,
                             .window = 0x10040u,
                             .process = 4242u};

static_assert(InstanceSeed(kStart) == InstanceSeed(kStart), "the same sources give the same seed");

TEST(InstanceSeed, EachSourceOnItsOwnChangesTheSeed) {
  struct Case {
    const char* name;
    SeedSources sources;
  };
  SeedSources nanosecondLater = kStart;
  nanosecondLater.clockNanoseconds += 1;
  SeedSources counterOn = kStart;
  counterOn.steadyTicks += 1;
  SeedSources nextWindow = kStart;
  nextWindow.window += 1;
  SeedSources otherProcess = kStart;
  otherProcess.process += 1;
  // A change in one source undone by the same change in another must not cancel out.
  SeedSources swapped = kStart;
  swapped.window = kStart.process;
  swapped.process = kStart.window;
  SeedSources secondLater = kStart;
  secondLater.clockNanoseconds += 1'000'000'000u;
  const Case cases[] = {
      {"a nanosecond later", nanosecondLater}, {"the steady counter on by one tick", counterOn},
      {"the next window", nextWindow},         {"another process", otherProcess},
      {"window and process swapped", swapped}, {"a second later", secondLater},
  };
  for (const Case& c : cases) EXPECT_NE(InstanceSeed(c.sources), InstanceSeed(kStart)) << c.name;
}

TEST(InstanceSeed, WindowsStartedTogetherOrAMomentApartEachHaveTheirOwn) {
  // Sixteen windows of one saver (handles 4 apart, as the system hands them out), each started on any of
  // a thousand neighbouring nanoseconds of a coarse clock that repeats its reading, in two processes.
  std::set<std::uint32_t> seeds;
  int made = 0;
  for (std::uint64_t process : {4242u, 4243u}) {
    for (std::uint64_t window = 0; window < 16; ++window) {
      for (std::uint64_t nanosecond = 0; nanosecond < 1000; ++nanosecond) {
        SeedSources s = kStart;
        s.clockNanoseconds += nanosecond / 10 * 10;
        s.steadyTicks += nanosecond;
        s.window = 0x10040u + 4 * window;
        s.process = process;
        seeds.insert(InstanceSeed(s));
        ++made;
      }
    }
  }
  // 32 000 seeds of 32 bits: a collision among them would be a 1 in 8 chance for a random function, so
  // a few are allowed; a rule that dropped a source would repeat whole rows.
  EXPECT_GE(seeds.size(), static_cast<std::size_t>(made) - 2);
}

}  // namespace
}  // namespace tobrelle::visual
