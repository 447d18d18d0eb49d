#include "shell/settings/core/settings_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace tobrelle::shell {
namespace {

TEST(ReadSettingsNumber, ReadsRoundsDownAndKeepsOnly16Bits) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> expected;
  };
  const Case cases[] = {
      {" 2", 2},       // as a save writes it
      {"-1", -1},      // as a save writes a negative number
      {"0", 0},
      {"1.9", 1},      // rounded down, not to nearest
      {"-0.5", -1},    // down is away from zero for negatives
      {"-.5", -1},
      {"-1.50", -2},   // a fraction whose last digit is 0 is still a fraction
      {"-1.00", -1},
      {".5", 0},
      {"5.", 5},
      {"-0", 0},
      {"+4", 4},
      {"007", 7},
      {"  7  ", 7},    // blanks around are allowed
      {"\t3\t", 3},
      {"32767", 32767},
      {"32767.9", 32767},
      {"-32768", -32768},
      {"1.0000000000000000000001", 1},    // a fraction too fine for a double still counts
      {"-1.0000000000000000000001", -2},
      {"-32767.0000000000000000001", -32768},
      {"32768", std::nullopt},             // one past the top
      {"-32768.1", std::nullopt},          // rounds down to one past the bottom
      {"70000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"-99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"2abc", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {"1 2", std::nullopt},               // a blank inside
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},      // a full-width digit one
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ReadSettingsNumber(cases[i].text), cases[i].expected) << i << ": \"" << cases[i].text << '"';
  }
}

TEST(WriteSettingsNumber, BlankOrMinusThenDigits) {
  struct Case {
    std::int16_t value;
    const char* text;
  };
  const Case cases[] = {{2, " 2"}, {0, " 0"}, {-1, "-1"}, {32767, " 32767"}, {-32768, "-32768"}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(WriteSettingsNumber(cases[i].value), cases[i].text) << i;
  }
}

TEST(WriteSettingsNumber, EveryValueReadsBackAsItself) {
  for (int v = std::numeric_limits<std::int16_t>::min(); v <= std::numeric_limits<std::int16_t>::max(); ++v) {
    const auto value = static_cast<std::int16_t>(v);
    ASSERT_EQ(ReadSettingsNumber(WriteSettingsNumber(value)), value) << v;
  }
}

}  // namespace
}  // namespace tobrelle::shell
