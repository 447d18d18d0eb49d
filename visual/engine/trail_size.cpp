/*
 * Halves a power-of-two side until it fits both dimensions: starting from 1024, an 800 x 600
 * window gets 512.
 */
#include "visual/engine/trail_size.h"

namespace tobrelle::visual {

TrailSize FitTrailSize(std::int32_t startExponent, std::int32_t width, std::int32_t height) {
  TrailSize trail{1 << startExponent, startExponent};
  while ((trail.size > width || trail.size > height) && trail.exponent > 0) {
    --trail.exponent;
    trail.size = 1 << trail.exponent;
  }
  return trail;
}

}  // namespace tobrelle::visual
