#pragma once
// The frame step from a wrapping millisecond clock.

#include <cstdint>

namespace tobrelle::visual {

// Seconds from `previous` to `now` (milliseconds). A reading below the previous one means the
// 32-bit counter has wrapped (after about 49.7 days); the step of the frame before is kept
// rather than taking a huge one.
inline float NextFrameStep(std::uint32_t previous, std::uint32_t now, float previousStep) {
  if (now >= previous) return static_cast<float>(now - previous) * 0.001f;
  return previousStep;
}

}  // namespace tobrelle::visual
