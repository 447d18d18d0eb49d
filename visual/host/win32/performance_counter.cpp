#include "visual/host/win32/performance_counter.h"

#include <windows.h>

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

}  // namespace tobrelle::visual
