#pragma once
// A frame alarm on a window timer of a container, for a host whose message loop serves no waitable
// timer (a modal dialog's). It goes off once per Set, on the owner's thread, never before its time.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "shell/preview/core/frame_alarm.h"
#include "shell/toolkit/win32/container.h"
#include "visual/pacing/wait_milliseconds.h"

namespace tobrelle::preview {

class WindowTimerAlarm final : public FrameAlarm {
 public:
  // `onDue` runs when the alarm goes off.
  WindowTimerAlarm(toolkit::Container& owner, std::function<void()> onDue)
      : onDue_(std::move(onDue)), timer_(owner, 0, false, [this] { GoOff(); }) {}

  bool available() const override { return true; }
  // The system's timers keep whole milliseconds and raise waits below its minimum to it: the veils' pacer
  // takes a late wake up in its schedule.
  bool Set(std::uint64_t ticks, std::uint64_t ticksPerSecond) override {
    const unsigned milliseconds = std::max<std::uint32_t>(1, visual::WaitMilliseconds(ticks, ticksPerSecond));
    return timer_.SetInterval(milliseconds) && timer_.SetEnabled(true);
  }
  void Cancel() override { timer_.SetEnabled(false); }

 private:
  void GoOff() {
    timer_.SetEnabled(false);
    if (onDue_) onDue_();
  }

  std::function<void()> onDue_;
  toolkit::WindowTimer timer_;
};

}  // namespace tobrelle::preview
