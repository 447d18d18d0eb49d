#include "shell/toolkit/core/track_ticks.h"

#include <gtest/gtest.h>

namespace tobrelle::toolkit {
namespace {

TEST(EvenTickStep, DividesTheRangeIntoAtMostTenEqualSpaces) {
  struct Case {
    int low, high, step;
  } const cases[] = {
      {50, 95, 5},   // the trail's range: 50, 55 ... 95, not 50, 54 ... 94, 95
      {1, 6, 1},     // the veils': every value a tick
      {1, 9, 1},     // the speed's
      {10, 60, 5},   // the glow's
      {0, 100, 10},
      {0, 11, 11},   // a prime range of more than ten: its ends only
      {0, 10, 1},    // ten spaces are still allowed
      {0, 12, 2},    // twelve are not: six of two
      {0, 1, 1},
      {5, 5, 1},     // no range at all
      {9, 1, 1},     // reversed
      // The widest range an int allows, 2^32 - 1 = 3 x 5 x 17 x 257 x 65537: five spaces, no overflow.
      {-2147483647 - 1, 2147483647, 858993459},
  };
  for (const Case& c : cases) EXPECT_EQ(EvenTickStep(c.low, c.high), c.step) << c.low << ".." << c.high;
}

}  // namespace
}  // namespace tobrelle::toolkit
