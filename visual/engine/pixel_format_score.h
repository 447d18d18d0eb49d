#pragma once
// The choice of pixel format: a score over every format the device offers. A hardware driver's
// own formats (+2000) rank above generic accelerated ones (+1000) above the software renderer;
// within a class each depth bit counts 2 and each colour bit 1 up to 16 bits, about 1/2 above.

#include <optional>
#include <span>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

// The format's score, or nothing when it cannot serve: it must support OpenGL, draw to a
// window, be double-buffered and be RGBA.
std::optional<int> ScorePixelFormat(const PixelFormatDescription& format);

// Keeps the best format seen so far. Formats are offered in index order; of equal scores the
// first (lower index) stays. A score must exceed 0 to count.
class PixelFormatRanking {
 public:
  void Consider(int index, const PixelFormatDescription& format);
  int BestIndex() const { return bestIndex_; }  // 1-based; 0 when none passed
  int BestScore() const { return bestScore_; }

 private:
  int bestIndex_ = 0;
  int bestScore_ = 0;
};

// The best of `formats`, which are indexed from 1 as the device numbers them; 0 for none.
int FindBestPixelFormat(std::span<const PixelFormatDescription> formats);

// What goes to ChoosePixelFormat when no offered format passes: an RGBA, double-buffered,
// window, OpenGL format with 24 colour and 24 depth bits, the main plane, nothing else.
PixelFormatDescription FallbackPixelFormat();

// Walks the device's formats (index 1, 2, ... until DescribePixelFormat returns 0), sets the
// best, or the device's own choice for the fallback descriptor when none passes.
void SelectPixelFormat(RenderPlatform& window);

}  // namespace tobrelle::visual
