/*
 * Checks how the look's sliders and their settings agree: names and ends, moves, shown texts and
 * tick spacing. The cases name a setting by its option, Field finds its row in kLookFields, and
 * the rule under test runs on that row. The tests share nothing but that constant table, so they
 * may run in any order.
 */
#include "shell/dialog/core/look_dialog_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string_view>

#include "shell/toolkit/core/track_ticks.h"

namespace tobrelle::dialog {
namespace {

using common::kLookFields;
using common::LookField;
using common::LookSettings;

const LookField& Field(std::string_view option) {
  for (const LookField& field : kLookFields) {
    if (field.option == option) return field;
  }
  // ADD_FAILURE records the failure and goes on, where FAIL could not stand in a function that
  // returns a value. The first row is returned only to keep the reference valid, so mismatches
  // after this message may come from the wrong row.
  ADD_FAILURE() << "no look field " << option;
  return kLookFields[0];
}

// Rows are compared by index, so the expected list must keep the order of kLookFields. The & marks
// the access key; both languages use the same letter for a setting, and no two settings here share
// one.
TEST(LookDialogRules, OneControlPerSettingWithTheSettingsOwnEndsAndName) {
  const struct {
    std::string_view option;
    std::wstring_view japanese, english;
    int low, high;
  } expected[] = {
      {"veils", L"ｳﾞｪｰﾙの数(&V)", L"&Veils", 1, 6},
      {"trail", L"残像の長さ(&T)", L"&Trails", 50, 95},
      {"speed", L"速さ(&S)", L"&Speed", 1, 9},
      {"glow", L"縁の輝き(&G)", L"&Glow", 10, 60},
      // Four stops: 256, 512, 1024 and 2048 pixels.
      {"trail-detail", L"残像の解像度(&D)", L"Trail &detail", 8, 11},
      {"frame-rate", L"ﾌﾚｰﾑﾚｰﾄ(&F)", L"&Frame rate", 0, 1},
  };
  // Stops the test on a mismatch, since the loop below would otherwise index past the end of the
  // shorter list.
  ASSERT_EQ(std::size(kLookFields), std::size(expected));
  for (std::size_t i = 0; i < std::size(kLookFields); ++i) {
    EXPECT_EQ(kLookFields[i].option, expected[i].option) << i;
    EXPECT_EQ(LookLabel(kLookFields[i], texts::TextLanguage::Japanese), expected[i].japanese) << i;
    EXPECT_EQ(LookLabel(kLookFields[i], texts::TextLanguage::English), expected[i].english) << i;
    EXPECT_EQ(kLookFields[i].range.low, expected[i].low) << i;
    EXPECT_EQ(kLookFields[i].range.high, expected[i].high) << i;
  }
}

TEST(LookDialogRules, AMoveChangesItsSettingOnlyAndStaysInItsRange) {
  // Each value named here lies strictly inside its range, so a clamp to either end shows as a
  // change. The two fields left out keep their defaults here and in the expected values alike.
  const LookSettings start{.veils = 2, .trail = 70, .speed = 5, .glow = 20};
  const struct {
    std::string_view option;
    // May lie outside the range: trail 101 must end at 95. With INT_MIN and INT_MAX the limits
    // have to be applied before any arithmetic, as INT_MIN - 1 would already overflow.
    int value;
    LookSettings expected;
  } cases[] = {
      {"veils", 6, {.veils = 6, .trail = 70, .speed = 5, .glow = 20}},
      {"veils", 0, {.veils = 1, .trail = 70, .speed = 5, .glow = 20}},
      {"trail", 95, {.veils = 2, .trail = 95, .speed = 5, .glow = 20}},
      {"trail", 101, {.veils = 2, .trail = 95, .speed = 5, .glow = 20}},
      {"speed", 1, {.veils = 2, .trail = 70, .speed = 1, .glow = 20}},
      {"speed", INT_MIN, {.veils = 2, .trail = 70, .speed = 1, .glow = 20}},
      {"glow", 60, {.veils = 2, .trail = 70, .speed = 5, .glow = 60}},
      {"glow", INT_MAX, {.veils = 2, .trail = 70, .speed = 5, .glow = 60}},
      {"trail-detail", 10, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .trailDetail = 10}},
      {"trail-detail", 12, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .trailDetail = 11}},
      {"trail-detail", 7, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .trailDetail = 8}},
      {"frame-rate", 1, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .frameRate = 1}},
      {"frame-rate", 2, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .frameRate = 1}},
      {"frame-rate", -1, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .frameRate = 0}},
  };
  for (const auto& c : cases) {
    const LookSettings moved = WithLookValue(start, Field(c.option), c.value);
    // Compares the whole struct, so a write to a neighbouring setting fails too.
    EXPECT_EQ(moved, c.expected) << c.option << " " << c.value;
    EXPECT_EQ(LookValue(moved, Field(c.option)), LookValue(c.expected, Field(c.option)));
  }
}

// The numbers follow a rule per setting: trail shows 0.99 of its hundredths (90 gives 0.891, shown
// as 0.89), speed shows thirds (1 gives x0.33), trail-detail a power of two (8 gives 256). Only
// the frame rate's words change with the language.
TEST(LookDialogRules, ValuesAsTheDialogShowsThem) {
  using texts::TextLanguage;
  const struct {
    std::string_view option;
    int value;
    TextLanguage language;
    std::wstring_view shown;
  } cases[] = {
      {"veils", 3, TextLanguage::Japanese, L"3"},
      {"trail", 90, TextLanguage::Japanese, L"0.89"},
      {"trail", 50, TextLanguage::Japanese, L"0.50"},
      {"trail", 51, TextLanguage::Japanese, L"0.50"},  // 0.5049 rounds down, not to 0.51
      {"trail", 52, TextLanguage::English, L"0.51"},   // 0.5148 rounds up
      {"trail", 95, TextLanguage::English, L"0.94"},
      {"speed", 3, TextLanguage::Japanese, L"x1.00"},
      {"speed", 1, TextLanguage::English, L"x0.33"},
      {"glow", 40, TextLanguage::Japanese, L"40"},
      {"trail-detail", 8, TextLanguage::Japanese, L"256"},
      {"trail-detail", 11, TextLanguage::English, L"2048"},
      {"frame-rate", common::kFrameRateOfTheScreen, TextLanguage::Japanese, L"画面"},
      {"frame-rate", common::kFrameRateSixty, TextLanguage::Japanese, L"60/秒"},
      {"frame-rate", common::kFrameRateOfTheScreen, TextLanguage::English, L"Screen"},
      {"frame-rate", common::kFrameRateSixty, TextLanguage::English, L"60/s"},
  };
  for (const auto& c : cases) EXPECT_EQ(LookValueText(Field(c.option), c.value, c.language), c.shown) << c.option;
}

// Each slider's ticks at equal spaces: a tick step that divides its range, as the track bar is given.
TEST(LookDialogRules, EverySlidersTicksStandEvenly) {
  for (const LookField& field : kLookFields) {
    const int range = field.range.high - field.range.low;
    const int step = toolkit::EvenTickStep(field.range.low, field.range.high);
    // With no remainder the last tick falls on the high end; over trail's range of 45 a step of 10
    // would leave 5 over. It also makes the division below an exact count of spaces.
    EXPECT_EQ(range % step, 0) << field.option;
    EXPECT_LE(range / step, toolkit::kMostTickSpaces) << field.option;
  }
}

}  // namespace
}  // namespace tobrelle::dialog
