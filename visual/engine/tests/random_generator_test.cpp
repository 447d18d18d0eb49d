#include "visual/engine/random_generator.h"

#include <gtest/gtest.h>

namespace tobrelle::visual {
namespace {

// Expected values worked out from the recurrence s' = s * 214013 + 2531011 mod 2^32, draw =
// bits 16..30 of s'.
TEST(RandomGenerator, DrawsFollowTheRecurrence) {
  struct Case {
    std::uint32_t seed;
    std::int32_t draw1;
    std::uint32_t state1;
    std::int32_t draw2;
    std::uint32_t state2;
  };
  const Case cases[] = {
      // 0 -> 2531011 = 0x00269EC3: bits 16..30 are 0x26.
      {0u, 38, 2531011u, 7719, 505908858u},
      // -1 * 214013 + 2531011 = 2316998 = 0x00235AC6: the multiplication wraps.
      {0xFFFFFFFFu, 35, 2316998u, 29739, 1948984945u},
      {12345u, 7584, 2644521496u, 19164, 1255958651u},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    RandomGenerator random;
    random.Seed(cases[i].seed);
    EXPECT_EQ(random.Next(), cases[i].draw1) << i;
    EXPECT_EQ(random.State(), cases[i].state1) << i;
    EXPECT_EQ(random.Next(), cases[i].draw2) << i;
    EXPECT_EQ(random.State(), cases[i].state2) << i;
  }
}

TEST(RandomGenerator, DropsTheTopBitOfTheSeed) {
  // 505908858 * 214013 + 2531011 mod 2^32 = 3539360597 = 0xD2F65B55: bit 31 is set, and the
  // draw is 0xD2F6 without it, 0x52F6.
  RandomGenerator random;
  random.Seed(0);
  random.Next();
  random.Next();
  EXPECT_EQ(random.Next(), 0x52F6);
  EXPECT_EQ(random.State(), 3539360597u);
}

TEST(RandomGenerator, DrawsStayInRangeAndReseedingRepeats) {
  RandomGenerator a;
  RandomGenerator b;
  a.Seed(1234567u);
  b.Seed(1234567u);
  for (int k = 0; k < 10000; ++k) {
    const std::int32_t draw = a.Next();
    ASSERT_GE(draw, 0) << k;
    ASSERT_LE(draw, RandomGenerator::kMaxDraw) << k;
    ASSERT_EQ(draw, b.Next()) << k;
  }
}

}  // namespace
}  // namespace tobrelle::visual
