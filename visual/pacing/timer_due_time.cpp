#include "visual/pacing/timer_due_time.h"

#include <limits>

namespace tobrelle::visual {

std::int64_t WaitableTimerDueTime(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
  constexpr std::uint64_t kUnitsPerSecond = 10'000'000;  // 100 ns units
  if (ticks == 0 || ticksPerSecond == 0) return 0;
  // Whole seconds and the rest apart, so that a long wait on a fast counter cannot overflow.
  const std::uint64_t seconds = ticks / ticksPerSecond;
  const std::uint64_t rest = ticks % ticksPerSecond;
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (seconds >= kLimit / kUnitsPerSecond) return std::numeric_limits<std::int64_t>::min() + 1;
  const std::uint64_t units = seconds * kUnitsPerSecond + (rest * kUnitsPerSecond + ticksPerSecond - 1) / ticksPerSecond;
  return -static_cast<std::int64_t>(units);
}

}  // namespace tobrelle::visual
