/*
 * Reads the wall clock, the steady clock and the process id once each, and bundles them with the
 * caller's window id for InstanceSeed.
 */
#include "visual/host/posix/seed_sources.h"

#include <time.h>
#include <unistd.h>

namespace tobrelle::visual {
namespace {

std::uint64_t Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  // Widened before multiplying: 1.7e9 seconds make 1.7e18 ns, which fits 64 bits.
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

}  // namespace

SeedSources ReadSeedSources(std::uint64_t window) {
  return SeedSources{.clockNanoseconds = Nanoseconds(CLOCK_REALTIME),
                     .steadyTicks = Nanoseconds(CLOCK_MONOTONIC),
                     .window = window,
                     .process = static_cast<std::uint64_t>(getpid())};
}

}  // namespace tobrelle::visual
