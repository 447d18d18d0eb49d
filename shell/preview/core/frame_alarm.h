#pragma once
// How the host of the live veils wakes them for their next frame. The veils say when; the host keeps the
// timer and its wait: the preview window a waitable timer that its message loop serves, the look dialog a
// window timer of its own. Either calls the veils' OnFrameDue when the alarm goes off.

#include <cstdint>

namespace tobrelle::preview {

class FrameAlarm {
 public:
  virtual ~FrameAlarm() = default;

  // Whether the host has a timer at all; without one there are no frames to come.
  virtual bool available() const = 0;
  // Goes off once, `ticks` of a counter of `ticksPerSecond` from now (0: as soon as the host's loop runs).
  // False when the timer could not be set.
  virtual bool Set(std::uint64_t ticks, std::uint64_t ticksPerSecond) = 0;
  // Will not go off until set again.
  virtual void Cancel() = 0;
};

}  // namespace tobrelle::preview
