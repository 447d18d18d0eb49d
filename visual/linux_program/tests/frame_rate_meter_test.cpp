/*
 * Feeds FrameRateMeter made-up frame times and compares its rate and load with figures worked out
 * by hand. Both tests walk a table and give every row a fresh meter, so no span carries over; no
 * clock is read, so the speed of the machine cannot change a result.
 */
#include "visual/linux_program/core/frame_rate_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

struct MeterCase {
  const char* name;
  std::vector<std::uint64_t> framesAtUs;
  double framesPerSecond;
};

const MeterCase kCases[] = {
    {"nothing before a full second", {0, 100'000, 900'000}, 0.0},
    {"61 frames 1/60 s apart: 60 per second", [] {
       std::vector<std::uint64_t> t;
       // The first call only opens the span, so 61 calls count 60 frames. Multiplying before
       // dividing puts k = 60 at exactly 1'000'000, which closes it.
       for (int k = 0; k <= 60; ++k) t.push_back(static_cast<std::uint64_t>(k) * 1'000'000 / 60);
       return t;
     }(), 60.0},
    {"2 frames in 2 s (a long -delay)", {5'000'000, 6'000'000, 7'000'000}, 1.0},
    {"a span that ends late counts over its real length", {0, 500'000, 1'250'000}, 2.0 / 1.25},
    {"the latest span replaces the one before", {0, 1'000'000, 1'250'000, 1'500'000, 1'750'000, 2'000'000}, 4.0},
};

TEST(FrameRateMeter, CountsFramesOverSpansOfASecond) {
  for (const MeterCase& c : kCases) {
    FrameRateMeter meter;
    for (std::uint64_t t : c.framesAtUs) meter.FrameShown(t);
    EXPECT_NEAR(meter.FramesPerSecond(), c.framesPerSecond, 1e-9) << c.name;
  }
}

TEST(FrameRateMeter, LoadIsTheShareOfTheSpanSpentDrawing) {
  struct LoadCase {
    const char* name;
    std::uint64_t periodUs;
    std::uint64_t busyUs;
    double load;
  };
  const LoadCase cases[] = {
      {"5 ms of every 20 ms", 20'000, 5'000, 0.25},
      {"never asleep", 10'000, 10'000, 1.0},
      {"a frame longer than its period counts as the whole span, not more", 10'000, 30'000, 1.0},
      {"unpaced but idle", 20'000, 0, 0.0},
  };
  for (const LoadCase& c : cases) {
    FrameRateMeter meter;
    EXPECT_EQ(meter.Load(), 0.0) << c.name;
    // Each period divides 1'000'000, so a frame lands on the full second and closes the span;
    // otherwise the load would stay 0. At 20'000, 50 frames are counted: 50 x 5'000 / 1'000'000 =
    // 0.25.
    for (std::uint64_t t = 0; t <= 1'000'000; t += c.periodUs) meter.FrameShown(t, t == 0 ? 0 : c.busyUs);
    EXPECT_NEAR(meter.Load(), c.load, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace tobrelle::visual
