// The look's table: what every program reads from a row must tell the rows apart and agree within a row.

#include "common/look/look_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/look/look_text.h"

namespace tobrelle::common {
namespace {

// The letter after "&", upper-cased; 0 when there is none.
wchar_t AccessKey(std::wstring_view label) {
  const std::size_t at = label.find(L'&');
  if (at == std::wstring_view::npos || at + 1 >= label.size()) return 0;
  const wchar_t key = label[at + 1];
  return key >= L'a' && key <= L'z' ? static_cast<wchar_t>(key - L'a' + L'A') : key;
}

TEST(LookFields, EveryRowHasNamesOfItsOwnAndOneAccessKeyInBothLanguages) {
  std::set<std::string_view> options, keys;
  std::set<wchar_t> accessKeys;
  std::vector<std::int32_t LookSettings::*> members;
  for (const LookField& field : kLookFields) {
    EXPECT_TRUE(options.insert(field.option).second) << field.option;
    EXPECT_TRUE(keys.insert(field.fileKey).second) << field.option;
    for (const auto member : members) EXPECT_NE(member, field.member) << field.option << ": another row's field";
    members.push_back(field.member);
    const wchar_t key = AccessKey(field.englishLabel);
    EXPECT_NE(key, 0) << field.option;
    EXPECT_EQ(AccessKey(field.japaneseLabel), key) << field.option;
    EXPECT_TRUE(accessKeys.insert(key).second) << field.option << ": its access key is another row's";
    EXPECT_FALSE(field.valueName.empty()) << field.option;
  }
  EXPECT_EQ(members.size(), sizeof(LookSettings) / sizeof(std::int32_t)) << "a field of the record has no row";
}

TEST(LookFields, EveryEndAndDefaultWritesATextThatReadsBackAsItself) {
  for (const LookField& field : kLookFields) {
    for (const std::int32_t value : {field.range.low, field.range.high, field.range.fallback}) {
      EXPECT_EQ(ReadLookValue(field, WriteLookValue(field, value)), value) << field.option << " " << value;
      EXPECT_EQ(ReadLookValue(field, WriteLookValueShort(field, value)), value) << field.option << " " << value;
    }
  }
}

TEST(LookFields, TheHelpWritesTheRangeAndTheDefaultFromTheRow) {
  const struct {
    std::string_view option;
    std::string help;
  } expected[] = {
      {"veils", "how many veils, 1 ... 6 (default 3)"},
      {"trail", "how long the trails last: the brightness a trail keeps from frame to frame,\n"
                "in about hundredths, 50 ... 95 (default 90)"},
      {"speed", "how fast the veils swirl and drift, 0.33 ... 3 times the normal pace, in thirds\n(default 1)"},
      {"glow", "how wide the veils' glowing edges are, 10 ... 60 (default 40)"},
      {"trail-detail", "how fine the trails are: the trail image's side in pixels, 256, 512, 1024 or 2048\n"
                       "(default 256), lowered to what fits the picture"},
      {"frame-rate", "how often a frame is drawn: Screen, once for every refresh of its monitor,\n"
                     "or 60, sixty a second (default Screen)"},
  };
  ASSERT_EQ(std::size(kLookFields), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(kLookFields[i].option, expected[i].option) << i;
    EXPECT_EQ(LookFieldHelp(kLookFields[i]), expected[i].help) << i;
  }
}

TEST(LookFields, AnOptionOutOfItsRangeFallsBackWithAWarningNamingTheRange) {
  LookSettings look{.veils = 5};
  std::vector<std::string> warnings;
  ReadLookOption(kLookFields[0], "--veils", "4", look, warnings);
  EXPECT_EQ(look.veils, 4);
  EXPECT_TRUE(warnings.empty());
  ReadLookOption(kLookFields[0], "--veils", "7", look, warnings);
  EXPECT_EQ(look, LookSettings{});
  EXPECT_EQ(warnings, std::vector<std::string>{"--veils '7' is not allowed (1 ... 6); using 3"});
}

// The frame rate is written as a word that reads well in the settings file; a hand-edited one may write it
// in any case, and anything else is no frame rate (the caller then takes the default).
TEST(LookFields, TheFrameRateIsOneOfItsWords) {
  const LookField& field = kLookFields[5];
  ASSERT_EQ(field.fileKey, "FrameRate");
  const struct {
    std::string_view text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"Screen", kFrameRateOfTheScreen},
      {"screen", kFrameRateOfTheScreen},
      {"SCREEN", kFrameRateOfTheScreen},
      {"60", kFrameRateSixty},
      {"", std::nullopt},
      {"0", std::nullopt},  // the value's number is not its word
      {"1", std::nullopt},
      {"Screens", std::nullopt},
      {"60.0", std::nullopt},
      {" 60", std::nullopt},  // blanks are the settings file's to trim
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLookValue(field, c.text), c.value) << c.text;
  EXPECT_EQ(WriteLookValue(field, kFrameRateOfTheScreen), "Screen");
  EXPECT_EQ(WriteLookValue(field, kFrameRateSixty), "60");
  EXPECT_EQ(kDefaultLook.frameRate, kFrameRateOfTheScreen);
}

// The frame rate is the Windows programs' alone: on Linux XScreenSaver's -delay paces the display mode.
TEST(LookFields, OnlyTheFrameRateStaysOffTheCommandLine) {
  for (const LookField& field : kLookFields) EXPECT_EQ(field.onCommandLine, field.option != "frame-rate") << field.option;
}

}  // namespace
}  // namespace tobrelle::common
