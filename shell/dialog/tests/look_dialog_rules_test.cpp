#include "shell/dialog/core/look_dialog_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string_view>

namespace tobrelle::dialog {
namespace {

using common::kLookFields;
using common::LookField;
using common::LookSettings;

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
      {"frame-rate", L"ﾌﾚｰﾑﾚｰﾄ(&F)", L"&Frame rate", 0, 1},
  };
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
      {"frame-rate", 1, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .frameRate = 1}},
      {"frame-rate", 2, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .frameRate = 1}},
      {"frame-rate", -1, {.veils = 2, .trail = 70, .speed = 5, .glow = 20, .frameRate = 0}},
  };
  for (const auto& c : cases) {
    const LookSettings moved = WithLookValue(start, Field(c.option), c.value);
    EXPECT_EQ(moved, c.expected) << c.option << " " << c.value;
    EXPECT_EQ(LookValue(moved, Field(c.option)), LookValue(c.expected, Field(c.option)));
  }
}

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
      {"trail", 95, TextLanguage::English, L"0.94"},
      {"speed", 3, TextLanguage::Japanese, L"x1.00"},
      {"speed", 1, TextLanguage::English, L"x0.33"},
      {"glow", 40, TextLanguage::Japanese, L"40"},
      {"frame-rate", common::kFrameRateOfTheScreen, TextLanguage::Japanese, L"画面"},
      {"frame-rate", common::kFrameRateSixty, TextLanguage::Japanese, L"60/秒"},
      {"frame-rate", common::kFrameRateOfTheScreen, TextLanguage::English, L"Screen"},
      {"frame-rate", common::kFrameRateSixty, TextLanguage::English, L"60/s"},
  };
  for (const auto& c : cases) EXPECT_EQ(LookValueText(Field(c.option), c.value, c.language), c.shown) << c.option;
}

// The rows stand where the dialog has always put four (16 + i x 36, the names 7 lower, centred on their
// sliders); a fifth still fits the panel, closer together; more rows than the panel holds do not fit.
TEST(LookDialogRules, RowsStandInThePanelFromTheirCount) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(LookRowTop(i, 4), 16 + static_cast<int>(i) * 36) << i;
    EXPECT_EQ(LookRowTextTop(i, 4), 23 + static_cast<int>(i) * 36) << i;
  }
  EXPECT_TRUE(LookRowsFit(4));
  EXPECT_TRUE(LookRowsFit(5));
  EXPECT_GE(LookRowStep(5), kLookSliderHeight);
  EXPECT_LE(LookRowTop(4, 5) + kLookSliderHeight, kPanelPlace.height);
  EXPECT_FALSE(LookRowsFit(6));
  EXPECT_TRUE(LookRowsFit(1));
}

// Names that fit the room the dialog has always given them leave the columns where they were (the slider
// at 92, 132 wide); a wider name moves the slider right and leaves it the rest up to the value.
TEST(LookDialogRules, TheNameColumnIsAsWideAsTheWidestName) {
  const struct {
    int widestName;
    LookColumns columns;
  } cases[] = {
      {0, {78, 92, 132}},
      {60, {78, 92, 132}},
      {78, {78, 92, 132}},
      {79, {79, 93, 131}},
      {100, {100, 114, 110}},
  };
  for (const auto& c : cases) {
    const LookColumns columns = LookColumnsFor(c.widestName);
    EXPECT_EQ(columns.nameWidth, c.columns.nameWidth) << c.widestName;
    EXPECT_EQ(columns.sliderX, c.columns.sliderX) << c.widestName;
    EXPECT_EQ(columns.sliderWidth, c.columns.sliderWidth) << c.widestName;
    EXPECT_EQ(columns.sliderX + columns.sliderWidth + 4, kLookValueX) << c.widestName;
  }
}

}  // namespace
}  // namespace tobrelle::dialog
