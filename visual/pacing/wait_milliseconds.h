#pragma once
// A wait for a number of clock ticks in the whole milliseconds a system wait takes.

#include <cstdint>
#include <limits>

namespace tobrelle::visual {

// `ticks` of a clock with `ticksPerSecond` as milliseconds, rounded up: a wait of that length never
// ends before the ticks have passed, so a loop that waits for a due frame wakes once, not again and
// again for a remainder below a millisecond. Capped just below an endless wait (0xFFFFFFFF); 0 for a
// clock without ticks.
inline std::uint32_t WaitMilliseconds(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
  if (ticksPerSecond == 0) return 0;
  constexpr std::uint64_t kLongest = std::numeric_limits<std::uint32_t>::max() - 1;
  const std::uint64_t seconds = ticks / ticksPerSecond;
  if (seconds > kLongest / 1000) return static_cast<std::uint32_t>(kLongest);
  std::uint64_t rest = ticks % ticksPerSecond;
  std::uint64_t perSecond = ticksPerSecond;
  // Counters beyond 10^16 ticks a second (none known) are halved, rest with them, until rest * 1000
  // fits; rounding both up keeps the wait from getting shorter.
  while (perSecond > std::numeric_limits<std::uint64_t>::max() / 1000 / 2) {
    perSecond = perSecond / 2 + 1;
    rest = rest / 2 + 1;
  }
  const std::uint64_t restMilliseconds = (rest * 1000 + perSecond - 1) / perSecond;
  const std::uint64_t total = seconds * 1000 + restMilliseconds;
  return static_cast<std::uint32_t>(total < kLongest ? total : kLongest);
}

}  // namespace tobrelle::visual
