#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

FramePacer::FramePacer(std::uint64_t periodNumerator, std::uint64_t periodDenominator)
    : numerator_(periodNumerator), denominator_(periodDenominator == 0 ? 1 : periodDenominator) {}

std::uint64_t FramePacer::TicksUntilDue(std::uint64_t now) const {
  if (!started_ || numerator_ == 0) return 0;
  const std::uint64_t period = (numerator_ + denominator_ - 1) / denominator_;
  const std::uint64_t elapsed = now - lastStart_;
  return elapsed >= period ? 0 : period - elapsed;
}

void FramePacer::FrameStarted(std::uint64_t now) {
  started_ = true;
  lastStart_ = now;
}

}  // namespace tobrelle::visual
