#pragma once
// The figures -fps shows: frames counted over spans of at least a second, so that they stay readable
// rather than flickering with every frame's own time, and the load, the share of that span spent
// drawing rather than asleep between frames.

#include <cstdint>

namespace tobrelle::visual {

class FrameRateMeter {
 public:
  // A frame was shown at `nowUs` (microseconds of a monotonic clock), `busyUs` after its start.
  void FrameShown(std::uint64_t nowUs, std::uint64_t busyUs = 0) {
    if (!started_) {
      started_ = true;
      spanStartUs_ = nowUs;
      return;
    }
    ++framesInSpan_;
    busyInSpanUs_ += busyUs;
    const std::uint64_t span = nowUs - spanStartUs_;
    if (span >= kSpanUs) {
      framesPerSecond_ = static_cast<double>(framesInSpan_) * 1e6 / static_cast<double>(span);
      load_ = static_cast<double>(busyInSpanUs_ < span ? busyInSpanUs_ : span) / static_cast<double>(span);
      framesInSpan_ = 0;
      busyInSpanUs_ = 0;
      spanStartUs_ = nowUs;
    }
  }
  // 0 until the first full span has passed.
  double FramesPerSecond() const { return framesPerSecond_; }
  // 0 ... 1; 0 until the first full span has passed.
  double Load() const { return load_; }

 private:
  static constexpr std::uint64_t kSpanUs = 1'000'000;
  bool started_ = false;
  std::uint64_t spanStartUs_ = 0;
  std::uint64_t framesInSpan_ = 0;
  std::uint64_t busyInSpanUs_ = 0;
  double framesPerSecond_ = 0.0;
  double load_ = 0.0;
};

}  // namespace tobrelle::visual
