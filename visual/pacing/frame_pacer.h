#pragma once
// When the next frame is due, on a clock the caller reads in ticks of its own choosing.

#include <cstdint>

namespace tobrelle::visual {

class FramePacer {
 public:
  // A frame every periodNumerator / periodDenominator ticks; a period of 0 paces nothing.
  FramePacer(std::uint64_t periodNumerator, std::uint64_t periodDenominator);
  // 0 when a frame is due at `now`, else the ticks until it is.
  std::uint64_t TicksUntilDue(std::uint64_t now) const;
  void FrameStarted(std::uint64_t now);

 private:
  std::uint64_t numerator_;
  std::uint64_t denominator_;
  bool started_ = false;
  std::uint64_t lastStart_ = 0;
};

}  // namespace tobrelle::visual
