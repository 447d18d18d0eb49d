#pragma once
// The performance counter, the steady clock that the Windows hosts pace their frames by and hand the
// engine as its millisecond clock.

#include <cstdint>

namespace tobrelle::visual {

// The counter's reading now, in its own ticks.
std::uint64_t PerformanceCounterNow();
// Its ticks per second; 0 when the system gives none, which leaves frames unpaced.
std::uint64_t PerformanceCounterFrequency();
// The counter now in whole milliseconds, kept in 32 bits (CounterMilliseconds); 0 without a counter.
std::uint32_t PerformanceCounterMilliseconds();

}  // namespace tobrelle::visual
