#pragma once
// How often each saver window draws, and which one's swaps wait for its display. Every window draws once
// per refresh of its own monitor (or 60 times a second, as the user may choose), each on a pacer of its own.
// All the windows are drawn by one thread, so a swap that waits for a refresh holds back every window
// drawn after it: one window only waits, the one on the fastest monitor, drawn last in each round. Its
// waits are at most one of its refreshes, shorter than any other window's period, which the late-wake
// rules of the others' pacers absorb; a wait for a slower monitor would take the fast one's frames.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/pacing/frame_rate.h"

namespace tobrelle::visual {

// The window's rate for the look's frame-rate setting (look_settings.h) on a monitor that reports
// `reportedHertz`: the refresh it stands for, or 60 a second.
FrameRate SaverWindowFrameRate(std::int32_t frameRateSetting, std::uint32_t reportedHertz);

struct PacedWindowRate {
  FrameRate rate;
  bool primary = false;
};

// Which of the windows waits for its display's refresh: the one with the highest rate, the primary among
// equals (the fastest first listed when the primary is slower); nothing for no windows.
std::size_t WindowThatWaitsForItsRefresh(const std::vector<PacedWindowRate>& windows);

// True when `a` is a higher rate than `b`, compared exactly.
constexpr bool FasterThan(const FrameRate& a, const FrameRate& b) { return a.frames * b.seconds > b.frames * a.seconds; }

}  // namespace tobrelle::visual
