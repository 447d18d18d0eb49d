#include "visual/host/win32/performance_counter.h"

#include <windows.h>

#include "visual/pacing/counter_milliseconds.h"

namespace tobrelle::visual {

std::uint64_t PerformanceCounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::uint64_t>(now.QuadPart);
}

std::uint64_t PerformanceCounterFrequency() {
  LARGE_INTEGER frequency;
  // Never fails from Windows XP on.
  if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0) return 0;
  return static_cast<std::uint64_t>(frequency.QuadPart);
}

// The performance counter rather than timeGetTime: timeGetTime advances only on the system's timer tick,
// 15.6 ms unless a program asks for a finer one, which the saver does not where it has a high-resolution
// waitable timer; the veils move by the time between frames and would then jump.
std::uint32_t PerformanceCounterMilliseconds() {
  return CounterMilliseconds(PerformanceCounterNow(), PerformanceCounterFrequency());
}

}  // namespace tobrelle::visual
