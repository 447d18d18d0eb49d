// The picture at a higher frame rate. The veils' waves and colours and the trail's swirl move by the clock;
// the trail's fading, turning and shifting and the veils' deposit into it are applied per frame. Kept per
// frame, those constants give the trail twice as many, fainter echoes at 120 frames a second in the same
// time: the picture at a moment stays the picture of that moment, closer to the 60-frames one than one
// 60-frames frame is to the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "visual/offscreen/headless_render.h"

namespace tobrelle::visual {
namespace {

constexpr std::int32_t kWidth = 320;
constexpr std::int32_t kHeight = 240;
constexpr std::int32_t kSeconds = 10;

HeadlessRenderRequest Request(std::uint32_t framesPerSecond, std::int32_t frames, std::uint32_t seed) {
  return {.seed = seed, .width = kWidth, .height = kHeight, .frames = frames, .framesPerSecond = framesPerSecond};
}

// Mean absolute difference per channel, in levels of 255.
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0;
  for (std::size_t k = 0; k < a.size(); ++k) sum += std::abs(int{a[k]} - int{b[k]});
  return sum / static_cast<double>(a.size());
}

TEST(FrameRateRender, AtTenSecondsTheFasterPictureIsCloserThanTheNextSixtiethsFrame) {
  for (const std::uint32_t seed : {1u, 7u}) {
    // At exactly 10 s, and one frame earlier, from one run.
    const std::vector<std::vector<std::uint8_t>> last = RenderHeadlessLastFrames(Request(60, 60 * kSeconds + 1, seed), 2);
    ASSERT_EQ(last.size(), 2u);
    const std::vector<std::uint8_t>& before = last[0];
    const std::vector<std::uint8_t>& sixty = last[1];
    ASSERT_EQ(sixty.size(), std::size_t{kWidth} * kHeight * 3);
    const double step = MeanDifference(sixty, before);
    ASSERT_GT(step, 0.5) << seed << ": the picture moves from one frame to the next";
    for (const std::uint32_t hertz : {120u, 144u}) {
      const std::vector<std::uint8_t> faster =
          RenderHeadless(Request(hertz, static_cast<std::int32_t>(hertz) * kSeconds + 1, seed));
      const double apart = MeanDifference(faster, sixty);
      std::printf("seed %u, %u Hz: %.2f levels from the 60-frames picture, %.2f from its frame before\n", seed, hertz,
                  apart, step);
      EXPECT_GT(apart, 0.0) << seed << ", " << hertz << " Hz: not the same frames";
      EXPECT_LT(apart, step) << seed << ", " << hertz << " Hz: " << apart << " levels from the 60-frames picture, "
                             << step << " from its frame before";
    }
  }
}

}  // namespace
}  // namespace tobrelle::visual
