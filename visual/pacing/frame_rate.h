#pragma once
// A rate of frames as an exact fraction, and the rate a monitor's reported refresh stands for.

#include <cstdint>

#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

// `frames` in `seconds`: 60 a second is {60, 1}, the 59.94 of a television-derived mode {60000, 1001}.
struct FrameRate {
  std::uint64_t frames = 60;
  std::uint64_t seconds = 1;

  friend bool operator==(const FrameRate&, const FrameRate&) = default;
};

// Sixty a second: the look's frame rate "60", and the rate of a monitor that reports none.
inline constexpr FrameRate kSixtyFramesASecond{60, 1};

// The refresh of a monitor whose display settings report `hertz` (DEVMODE's dmDisplayFrequency). 0 and 1
// are the hardware's default rate, taken as 60. A whole rate one below a multiple of 6 from 23 up (23, 29,
// 47, 59, 119, 143, 239 ...) is a mode of 1000/1001 of the multiple (59.94 is reported as 59): paced at
// the whole 59, such a screen would show one frame twice every second or so; at 60000/1001 it shows each
// once. Every other rate is taken as it is.
FrameRate RefreshRateFromReported(std::uint32_t hertz);

// A pacer of one frame per refresh at `rate` on a clock of `ticksPerSecond`; a clock without ticks paces
// nothing.
inline FramePacer PacerAtRate(std::uint64_t ticksPerSecond, FrameRate rate) {
  return FramePacer(ticksPerSecond * rate.seconds, rate.frames);
}

}  // namespace tobrelle::visual
