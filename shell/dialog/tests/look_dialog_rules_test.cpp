/*
 * Holds the look dialog's rules to literal expectations: each setting's label and range, what
 * moving a slider does to the settings, the text shown for a value, and the tick spacing. The
 * tests reach the shared field table either by position or by option name through Field. They
 * change no shared state, so they can run in any order.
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

// A missing option records a failure but does not stop the test. The first field is returned only
// to keep the reference valid, so later expectations in that test may fail as well.
const LookField& Field(std::string_view option) {
  for (const LookField& field : kLookFields) {
    if (field.option == option) return field;
  }
  ADD_FAILURE() << "no look field " << option;
  return kLookFields[0];
}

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
  };
  // Must stop the test on a mismatch: the loop indexes expected by the table's size and would run
  // past its end if the table were longer.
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
  // Each setting starts strictly inside its range, so a clamp to either end, or a write to the
  // wrong setting, shows in the comparison.
  const LookSettings start{.veils = 2, .trail = 70, .speed = 5, .glow = 20};
  const struct {
    std::string_view option;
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
  };
  for (const auto& c : cases) {
    const LookSettings moved = WithLookValue(start, Field(c.option), c.value);
    EXPECT_EQ(moved, c.expected) << c.option << " " << c.value;
    EXPECT_EQ(LookValue(moved, Field(c.option)), LookValue(c.expected, Field(c.option)));
  }
}

TEST(LookDialogRules, ValuesAsTheDialogShowsThem) {
  EXPECT_EQ(LookValueText(Field("veils"), 3), L"3");
  // The trail's text is not simply the value over 100: 90 shows 0.89, yet 50 shows 0.50.
  EXPECT_EQ(LookValueText(Field("trail"), 90), L"0.89");
  EXPECT_EQ(LookValueText(Field("trail"), 50), L"0.50");
  EXPECT_EQ(LookValueText(Field("trail"), 95), L"0.94");
  // Speed shows as a multiple of 3: 3 / 3 gives x1.00 and 1 / 3 gives x0.33.
  EXPECT_EQ(LookValueText(Field("speed"), 3), L"x1.00");
  EXPECT_EQ(LookValueText(Field("speed"), 1), L"x0.33");
  EXPECT_EQ(LookValueText(Field("glow"), 40), L"40");
}

// Each slider's ticks at equal spaces: a tick step that divides its range, as the track bar is given.
TEST(LookDialogRules, EverySlidersTicksStandEvenly) {
  for (const LookField& field : kLookFields) {
    const int range = field.range.high - field.range.low;
    const int step = toolkit::EvenTickStep(field.range.low, field.range.high);
    // No remainder means the last tick lands on the high end. Trail spans 95 - 50 = 45, so a step
    // of 5 fits in 9 spaces, while 10 would leave 5 over.
    EXPECT_EQ(range % step, 0) << field.option;
    EXPECT_LE(range / step, toolkit::kMostTickSpaces) << field.option;
  }
}

}  // namespace
}  // namespace tobrelle::dialog
