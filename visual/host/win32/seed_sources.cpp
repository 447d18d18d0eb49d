#include "visual/host/win32/seed_sources.h"

#include <windows.h>

#include "visual/host/win32/performance_counter.h"

namespace tobrelle::visual {
namespace {

// FILETIME counts 100 ns from 1601; this many of them lie before 1970.
constexpr std::uint64_t kFileTimeAt1970 = 116'444'736'000'000'000u;

using SystemTimeReader = void(WINAPI*)(LPFILETIME);

// GetSystemTimePreciseAsFileTime from Windows 8 on; before that the time of day only moves on the timer
// tick, and the performance counter among the sources keeps instances apart.
SystemTimeReader PreciseSystemTimeReader() {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  FARPROC found = kernel != nullptr ? GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime") : nullptr;
  return reinterpret_cast<SystemTimeReader>(reinterpret_cast<void*>(found));
}

std::uint64_t TimeOfDayNanoseconds() {
  FILETIME now{};
  if (SystemTimeReader precise = PreciseSystemTimeReader()) {
    precise(&now);
  } else {
    GetSystemTimeAsFileTime(&now);
  }
  const std::uint64_t ticks = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return (ticks - kFileTimeAt1970) * 100u;
}

}  // namespace

SeedSources ReadSeedSources(std::uint64_t window) {
  return SeedSources{.clockNanoseconds = TimeOfDayNanoseconds(),
                     .steadyTicks = PerformanceCounterNow(),
                     .window = window,
                     .process = GetCurrentProcessId()};
}

}  // namespace tobrelle::visual
