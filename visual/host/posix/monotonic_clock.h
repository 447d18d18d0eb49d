#pragma once
// The monotonic clock, which the Linux display mode paces its frames by and hands the engine as its
// millisecond clock: it never jumps when the time of day is set.

#include <cstdint>

namespace tobrelle::visual {

// Microseconds since an arbitrary start (CLOCK_MONOTONIC), truncated.
std::uint64_t MonotonicMicroseconds();
// The same clock in whole milliseconds, kept in 32 bits: it wraps after about 49.7 days, and the engine's
// frame step allows for that.
inline std::uint32_t MonotonicMilliseconds() { return static_cast<std::uint32_t>(MonotonicMicroseconds() / 1000u); }

}  // namespace tobrelle::visual
