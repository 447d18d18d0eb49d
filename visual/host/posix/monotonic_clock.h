#pragma once
// The monotonic clock, which the Linux display mode paces its frames by and the GLX adapter gives
// the engine as its millisecond clock: neither jumps when the time of day is set.

#include <cstdint>

namespace tobrelle::visual {

// Microseconds since an arbitrary start (CLOCK_MONOTONIC), truncated.
std::uint64_t MonotonicMicroseconds();

}  // namespace tobrelle::visual
