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

TEST(ContrastRatio, KnownPairs) {
  struct Case {
    TickRgb a, b;
    double ratio;
  } const cases[] = {
      {{0, 0, 0}, {255, 255, 255}, 21.0},
      {{255, 255, 255}, {0, 0, 0}, 21.0},      // either order
      {{128, 128, 128}, {128, 128, 128}, 1.0},
      {{118, 118, 118}, {255, 255, 255}, 4.54},  // #767676 on white, the lightest grey that reaches 4.5:1
      // What was seen on the veils' row: the platform's tick #AEAEAE on the panel's #A4..#AA.
      {{0xAE, 0xAE, 0xAE}, {0xA4, 0xA4, 0xA4}, 1.13},
      {{0xAE, 0xAE, 0xAE}, {0xAA, 0xAA, 0xAA}, 1.05},
  };
  for (const Case& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.ratio;
}

TEST(TickColourOver, StandsOutAtLeastThreeToOneFromEveryGreyOfThePanelsBands) {
  // The panel's bands run from (30, 30, 30) to (250, 250, 250); a slider's ticks stand over a few of them.
  for (int grey = 30; grey <= 250; ++grey) {
    const std::vector<TickRgb> behind = {{grey, grey, grey}, {std::min(grey + 6, 250), std::min(grey + 6, 250),
                                                              std::min(grey + 6, 250)}};
    const TickRgb tick = TickColourOver(behind);
    for (TickRgb b : behind) EXPECT_GE(ContrastRatio(tick, b), 3.0) << "grey " << grey;
  }
  EXPECT_EQ(TickColourOver({{0xA4, 0xA4, 0xA4}, {0xAA, 0xAA, 0xAA}}), (TickRgb{0, 0, 0}));  // the veils' row
  EXPECT_EQ(TickColourOver({{30, 30, 30}}), (TickRgb{255, 255, 255}));
  // The least different colour decides: light ticks would vanish on the light one.
  EXPECT_EQ(TickColourOver({{60, 60, 60}}), (TickRgb{255, 255, 255}));
  EXPECT_EQ(TickColourOver({{60, 60, 60}, {230, 230, 230}}), (TickRgb{0, 0, 0}));
  EXPECT_EQ(TickColourOver({}), (TickRgb{0, 0, 0}));
}

}  // namespace
}  // namespace tobrelle::toolkit
