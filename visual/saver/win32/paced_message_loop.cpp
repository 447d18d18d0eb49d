#include "visual/saver/win32/paced_message_loop.h"

#include <windows.h>
#include <mmsystem.h>

#include "visual/host/core/engine_host.h"
#include "visual/host/win32/performance_counter.h"
#include "visual/pacing/frame_pacer.h"
#include "visual/pacing/wait_milliseconds.h"

namespace tobrelle::visual {
namespace {

// The system's timer at 1 ms for as long as the loop runs: waits then end within a millisecond
// of their time instead of the default 15.6 ms, and timeGetTime, the frames' own clock, ticks
// as finely.
class FineTimerResolution {
 public:
  FineTimerResolution() : granted_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
  ~FineTimerResolution() {
    if (granted_) timeEndPeriod(1);
  }
  FineTimerResolution(const FineTimerResolution&) = delete;
  FineTimerResolution& operator=(const FineTimerResolution&) = delete;

 private:
  bool granted_;
};

}  // namespace

int RunPacedMessageLoop(void (*drawFrame)()) {
  const FineTimerResolution timerResolution;
  const std::uint64_t ticksPerSecond = PerformanceCounterFrequency();
  FramePacer pacer(ticksPerSecond, kSaverFramesPerSecond);
  MSG msg{};
  for (;;) {
    // Everything that waits goes first, the messages that close the saver included.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    const std::uint64_t now = PerformanceCounterNow();
    if (DrawFrameIfDue(pacer, now, drawFrame)) continue;
    // Wakes for the frame or for any message, whichever comes first; MWMO_INPUTAVAILABLE also wakes
    // for input that a PeekMessageA during a frame saw but left in the queue.
    MsgWaitForMultipleObjectsEx(0, nullptr, WaitMilliseconds(pacer.TicksUntilDue(now), ticksPerSecond),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace tobrelle::visual
