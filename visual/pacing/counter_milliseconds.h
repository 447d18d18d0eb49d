#pragma once
// The frames' clock in milliseconds, read from a high-resolution counter.

#include <cstdint>

namespace tobrelle::visual {

// `ticks` of a counter with `ticksPerSecond` as whole milliseconds (rounded down), kept in 32 bits: it
// wraps after about 49.7 days as timeGetTime does, and every reader of it takes differences. Unlike
// timeGetTime, which advances only on the system's timer tick (15.6 ms on Windows unless a program
// raises the timer rate), it is as fine as the counter. 0 for a counter without ticks.
inline std::uint32_t CounterMilliseconds(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
  if (ticksPerSecond == 0) return 0;
  // Whole seconds and the rest apart, so that a counter running for years at 10 MHz cannot overflow.
  const std::uint64_t seconds = ticks / ticksPerSecond;
  const std::uint64_t rest = ticks % ticksPerSecond;
  return static_cast<std::uint32_t>(seconds * 1000 + rest * 1000 / ticksPerSecond);
}

}  // namespace tobrelle::visual
