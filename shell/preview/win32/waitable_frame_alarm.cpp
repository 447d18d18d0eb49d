#include "shell/preview/win32/waitable_frame_alarm.h"

#include "visual/pacing/timer_due_time.h"

namespace tobrelle::preview {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803 on): a timer that keeps its due time to well
// under a millisecond instead of the system's tick of about 15.6 ms. Older systems refuse the flag and
// get the ordinary timer, on which the veils' pacer still keeps its rate on average.
constexpr DWORD kHighResolutionTimer = 0x00000002;

HANDLE CreateFrameTimer() {
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_MODIFY_STATE | SYNCHRONIZE);
  return timer != nullptr ? timer : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

}  // namespace

WaitableFrameAlarm::WaitableFrameAlarm() : timer_(CreateFrameTimer()) {}

WaitableFrameAlarm::~WaitableFrameAlarm() {
  if (timer_ != nullptr) CloseHandle(timer_);
}

bool WaitableFrameAlarm::Set(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
  if (timer_ == nullptr) return false;
  LARGE_INTEGER due{};
  due.QuadPart = visual::WaitableTimerDueTime(ticks, ticksPerSecond);
  return SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

void WaitableFrameAlarm::Cancel() {
  if (timer_ != nullptr) CancelWaitableTimer(timer_);
}

}  // namespace tobrelle::preview
