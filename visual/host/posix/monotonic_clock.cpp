/*
 * Folds CLOCK_MONOTONIC's seconds and nanoseconds into one count: 2 s and 3999 ns give 2000003.
 */
#include "visual/host/posix/monotonic_clock.h"

#include <time.h>

namespace tobrelle::visual {

std::uint64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

}  // namespace tobrelle::visual
