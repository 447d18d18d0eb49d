#pragma once
// Side of the square trail image: the largest power of two, at most 2^exponent, that fits in
// both dimensions of the window.

#include <cstdint>

namespace tobrelle::visual {

struct TrailSize {
  std::int32_t size = 0;      // T, pixels
  std::int32_t exponent = 0;  // T = 2^exponent
};

// Lowers the exponent from `startExponent` (0 ... 30) while 2^exponent exceeds the width or the
// height, but never below 0: a window without client area gets a 1 x 1 trail.
TrailSize FitTrailSize(std::int32_t startExponent, std::int32_t width, std::int32_t height);

}  // namespace tobrelle::visual
