/*
 * Maps a reported whole refresh rate to an exact fraction.
 */
#include "visual/pacing/frame_rate.h"

namespace tobrelle::visual {

FrameRate RefreshRateFromReported(std::uint32_t hertz) {
  if (hertz <= 1) return kSixtyFramesASecond;
  // Widened before adding: in 32 bits the largest `hertz` would wrap to 0.
  const std::uint64_t whole = std::uint64_t{hertz} + 1;
  if (hertz >= 23 && whole % 6 == 0) return {whole * 1000, 1001};
  return {hertz, 1};
}

}  // namespace tobrelle::visual
