#include "shell/dialog/core/look_dialog_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "shell/texts/core/shell_text_ids.h"

namespace tobrelle::dialog {
namespace {

using visual::LookSettings;

TEST(LookDialogRules, OneControlPerSettingWithTheSettingsOwnEndsAndName) {
  const struct {
    LookSetting setting;
    unsigned name;
    int low, high;
  } expected[] = {
      {LookSetting::Veils, IDS_LOOK_VEILS, 1, 6},
      {LookSetting::Trail, IDS_LOOK_TRAIL, 50, 95},
      {LookSetting::Speed, IDS_LOOK_SPEED, 1, 9},
      {LookSetting::Glow, IDS_LOOK_GLOW, 10, 60},
  };
  ASSERT_EQ(kLookControls.size(), std::size(expected));
  for (std::size_t i = 0; i < kLookControls.size(); ++i) {
    EXPECT_EQ(kLookControls[i].setting, expected[i].setting) << i;
    EXPECT_EQ(kLookControls[i].nameText, expected[i].name) << i;
    EXPECT_EQ(kLookControls[i].range.low, expected[i].low) << i;
    EXPECT_EQ(kLookControls[i].range.high, expected[i].high) << i;
  }
}

TEST(LookDialogRules, AMoveChangesItsSettingOnlyAndStaysInItsRange) {
  const LookSettings start{.veils = 2, .trail = 70, .speed = 5, .glow = 20};
  const struct {
    LookSetting setting;
    int value;
    LookSettings expected;
  } cases[] = {
      {LookSetting::Veils, 6, {.veils = 6, .trail = 70, .speed = 5, .glow = 20}},
      {LookSetting::Veils, 0, {.veils = 1, .trail = 70, .speed = 5, .glow = 20}},
      {LookSetting::Trail, 95, {.veils = 2, .trail = 95, .speed = 5, .glow = 20}},
      {LookSetting::Trail, 101, {.veils = 2, .trail = 95, .speed = 5, .glow = 20}},
      {LookSetting::Speed, 1, {.veils = 2, .trail = 70, .speed = 1, .glow = 20}},
      {LookSetting::Speed, INT_MIN, {.veils = 2, .trail = 70, .speed = 1, .glow = 20}},
      {LookSetting::Glow, 60, {.veils = 2, .trail = 70, .speed = 5, .glow = 60}},
      {LookSetting::Glow, INT_MAX, {.veils = 2, .trail = 70, .speed = 5, .glow = 60}},
  };
  for (const auto& c : cases) {
    const LookSettings moved = WithLookValue(start, c.setting, c.value);
    EXPECT_EQ(moved, c.expected) << static_cast<int>(c.setting) << " " << c.value;
    EXPECT_EQ(LookValue(moved, c.setting), LookValue(c.expected, c.setting));
  }
}

TEST(LookDialogRules, ValuesAsTheDialogShowsThem) {
  EXPECT_EQ(LookValueText(LookSetting::Veils, 3), L"3");
  EXPECT_EQ(LookValueText(LookSetting::Trail, 90), L"0.89");
  EXPECT_EQ(LookValueText(LookSetting::Trail, 50), L"0.50");
  EXPECT_EQ(LookValueText(LookSetting::Trail, 95), L"0.94");
  EXPECT_EQ(LookValueText(LookSetting::Speed, 3), L"x1.00");
  EXPECT_EQ(LookValueText(LookSetting::Speed, 1), L"x0.33");
  EXPECT_EQ(LookValueText(LookSetting::Glow, 40), L"40");
}

}  // namespace
}  // namespace tobrelle::dialog
