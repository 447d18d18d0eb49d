#pragma once
// The preview window's frame alarm: a waitable timer, which the preview's message loop waits on beside its
// messages (toolkit::RunMessageLoopServing).

#include <windows.h>

#include <cstdint>

#include "shell/preview/core/frame_alarm.h"

namespace tobrelle::preview {

class WaitableFrameAlarm final : public FrameAlarm {
 public:
  WaitableFrameAlarm();
  ~WaitableFrameAlarm() override;
  WaitableFrameAlarm(const WaitableFrameAlarm&) = delete;
  WaitableFrameAlarm& operator=(const WaitableFrameAlarm&) = delete;

  // Signalled when the alarm goes off; null when the system gave no timer.
  HANDLE timer() const { return timer_; }

  bool available() const override { return timer_ != nullptr; }
  bool Set(std::uint64_t ticks, std::uint64_t ticksPerSecond) override;
  void Cancel() override;

 private:
  HANDLE timer_;
};

}  // namespace tobrelle::preview
