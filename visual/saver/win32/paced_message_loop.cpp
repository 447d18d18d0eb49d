#include "visual/saver/win32/paced_message_loop.h"

#include <windows.h>
#include <mmsystem.h>

#include "visual/host/win32/performance_counter.h"
#include "visual/pacing/timer_due_time.h"
#include "visual/pacing/wait_milliseconds.h"

namespace tobrelle::visual {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803 on), not in every SDK's headers.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// The sleep until the next frame, woken early by any message. Where the system has a high-resolution
// waitable timer, the wait ends on that timer to well under a millisecond and the system's timer rate
// stays as it is. An older system refuses the flag: there the system's timer is raised to 1 ms for as
// long as the loop runs (else waits would end only on its default 15.6 ms tick) and the wait is a timed
// one.
class FrameWait {
 public:
  explicit FrameWait(std::uint64_t ticksPerSecond)
      : ticksPerSecond_(ticksPerSecond),
        timer_(CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_MODIFY_STATE | SYNCHRONIZE)),
        fineTimerRate_(timer_ == nullptr && timeBeginPeriod(1) == TIMERR_NOERROR) {}
  ~FrameWait() {
    if (timer_ != nullptr) CloseHandle(timer_);
    if (fineTimerRate_) timeEndPeriod(1);
  }
  FrameWait(const FrameWait&) = delete;
  FrameWait& operator=(const FrameWait&) = delete;

  // Until `ticks` of the performance counter have passed or a message arrives; with no ticks, until a
  // message arrives, with no timer set. MWMO_INPUTAVAILABLE also wakes for input that a PeekMessageA
  // during a frame saw but left in the queue.
  void Wait(std::optional<std::uint64_t> due) {
    if (!due) {
      MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      return;
    }
    const std::uint64_t ticks = *due;
    if (timer_ != nullptr) {
      LARGE_INTEGER due{};
      due.QuadPart = WaitableTimerDueTime(ticks, ticksPerSecond_);
      if (SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
        MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return;
      }
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, WaitMilliseconds(ticks, ticksPerSecond_), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }

 private:
  std::uint64_t ticksPerSecond_;
  HANDLE timer_;
  bool fineTimerRate_;
};

}  // namespace

int RunPacedMessageLoop(PacedFrames& frames) {
  FrameWait frameWait(PerformanceCounterFrequency());
  MSG msg{};
  for (;;) {
    // Everything that waits goes first, the messages that close the saver included.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Drawing took time: after frames, the messages and the clock again.
    const std::uint64_t now = PerformanceCounterNow();
    if (frames.DrawDueFrames(now)) continue;
    frameWait.Wait(frames.TicksUntilNextFrame(now));
  }
}

}  // namespace tobrelle::visual
