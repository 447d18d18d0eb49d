/*
 * Checks how the look is read from and written to the "[Look]" section of an INI text, with
 * IniTextProfile in place of the platform, so no real file is touched. The load tests put text
 * under a path in `files` and compare the whole LookSettings. The save tests look at `calls`,
 * which keeps the writes in the order they were made. An unusable value turns into its default in
 * both directions, so a save reports failure here only when a write is refused.
 */
#include "common/settings/core/look_settings_file.h"

#include <gtest/gtest.h>

#include "common/settings/core/settings_file_format.h"
#include "common/settings/tests/ini_text_profile.h"

namespace tobrelle::common {
namespace {

using testing::IniTextProfile;

const std::string kIni = "Z:\\saver\\Tobrelle.ini";
// A file as the shell wrote it before the look could be chosen: the music keys only.
const std::string kMusicOnly =
    "[Section]\r\nBGM\x8B\xE6\x95\xAA= 2\r\nBGM\xD8\xCB\xDF\xB0\xC4= 5\r\nBGM\xCC\xA7\xB2\xD9=Z:\\a.mp3\r\n";

TEST(LoadLookSettings, AFileFromBeforeTheLookAndNoFileAtAllReadAsTheDefaults) {
  IniTextProfile profile;
  profile.files[kIni] = kMusicOnly;
  EXPECT_EQ(LoadLookSettings(kIni, profile), LookSettings{});
  EXPECT_EQ(LoadLookSettings("Z:\\nowhere\\Tobrelle.ini", profile), LookSettings{});
  // Keys of the look's names in the music's section are not the look.
  profile.files[kIni] = "[Section]\r\nVeils=5\r\nGlow=20\r\n";
  // Both values are within range (veils 1 to 6, glow 10 to 60), so only the wrong section can be
  // the reason they are ignored.
  EXPECT_EQ(LoadLookSettings(kIni, profile), LookSettings{});
}

// Speed is held in thirds, rounded to the nearest: "0.33" gives 0.99 and so 1, while "3.2" gives
// 9.6 and so 10, past the upper limit of 9. TrailDetail is held as an exponent: "512" is 2 to the
// 9th, so 9.
TEST(LoadLookSettings, EachValueInItsRangeIsKeptAndAnythingElseIsTheDefault) {
  struct Case {
    const char* key;
    const char* text;
    LookSettings expected;
  } const cases[] = {
      {"Veils", "1", {.veils = 1}},
      {"Veils", "6", {.veils = 6}},
      {"Veils", " 4 ", {.veils = 4}},  // blanks around a value are the reader's
      {"Veils", "0", {}},
      {"Veils", "7", {}},
      {"Veils", "-3", {}},
      {"Veils", "4.0", {}},
      {"Veils", "four", {}},
      {"Veils", "", {}},
      {"Veils", "99999999999999", {}},
      {"Trail", "50", {.trail = 50}},
      {"Trail", "95", {.trail = 95}},
      {"Trail", "49", {}},
      {"Trail", "96", {}},
      {"Trail", "101", {}},
      {"Speed", "0.33", {.speed = 1}},
      {"Speed", "3.00", {.speed = 9}},
      {"Speed", "2", {.speed = 6}},
      {"Speed", "1.5", {.speed = 5}},  // 4.5 thirds, rounded up
      {"Speed", "0.1667", {.speed = 1}},  // every digit counts: just above the halfway point 1/6
      {"Speed", "1.1667", {.speed = 4}},
      {"Speed", "0.8334", {.speed = 3}},
      {"Speed", "0.1666", {}},  // just below: 0 thirds, out of range
      {"Speed", "0.1", {}},
      {"Speed", "3.2", {}},
      {"Speed", "-1", {}},
      {"Speed", "fast", {}},
      {"Glow", "10", {.glow = 10}},
      {"Glow", "60", {.glow = 60}},
      {"Glow", "9", {}},
      {"Glow", "61", {}},
      {"Glow", "0x20", {}},
      {"TrailDetail", "256", {}},
      {"TrailDetail", "512", {.trailDetail = 9}},
      {"TrailDetail", "1024", {.trailDetail = 10}},
      {"TrailDetail", "2048", {.trailDetail = 11}},
      {"TrailDetail", "4096", {}},
      {"TrailDetail", "128", {}},
      {"TrailDetail", "1000", {}},  // not a power of two
      {"TrailDetail", "10", {}},    // the exponent is not what the file holds
      {"FrameRate", "60", {.frameRate = kFrameRateSixty}},
      {"FrameRate", "Screen", {.frameRate = kFrameRateOfTheScreen}},
      {"FrameRate", " screen ", {.frameRate = kFrameRateOfTheScreen}},
      {"FrameRate", "1", {}},  // the value's number is no word of it
      {"FrameRate", "120", {}},
      {"FrameRate", "", {}},
  };
  for (const Case& c : cases) {
    IniTextProfile profile;
    // The music text ends with a line break, so "[Look]" starts a line of its own and is seen as a
    // section.
    profile.files[kIni] = kMusicOnly + "[Look]\r\n" + c.key + "=" + c.text + "\r\n";
    // Comparing the whole struct also shows that the one key set leaves the other fields at their
    // defaults.
    EXPECT_EQ(LoadLookSettings(kIni, profile), c.expected) << c.key << "=" << c.text;
  }
}

TEST(SaveLookSettings, WritesEverySettingsKeyInItsOwnSectionInTheStoredForm) {
  IniTextProfile profile;
  ASSERT_TRUE(SaveLookSettings(
      {.veils = 6, .trail = 50, .speed = 1, .glow = 60, .trailDetail = 10, .frameRate = kFrameRateSixty}, kIni,
      profile));
  // Stops the test on a wrong count, since the loop below indexes six calls; it also shows that
  // saving reads nothing.
  ASSERT_EQ(profile.calls.size(), 6u);
  const char* keys[] = {"Veils", "Trail", "Speed", "Glow", "TrailDetail", "FrameRate"};
  // Speed 1 is one third, written "0.33", which loads as 1 again; trailDetail 10 is written as 2
  // to the 10th, 1024.
  const char* values[] = {"6", "50", "0.33", "60", "1024", "60"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(profile.calls[i].isWrite) << i;
    EXPECT_EQ(profile.calls[i].section, "Look") << i;
    EXPECT_EQ(profile.calls[i].key, keys[i]) << i;
    EXPECT_EQ(profile.calls[i].value, values[i]) << i;
    EXPECT_EQ(profile.calls[i].file, kIni) << i;
  }
}

TEST(SaveLookSettings, ALookOutOfRangeIsSavedAsTheDefaults) {
  IniTextProfile profile;
  ASSERT_TRUE(SaveLookSettings({.veils = 9, .trail = 101, .speed = 0, .glow = -1, .trailDetail = 12}, kIni, profile));
  EXPECT_EQ(LoadLookSettings(kIni, profile), LookSettings{});
  // The load above added its reads after the six writes, so indices 0, 2 and 4 are still the
  // writes of Veils, Speed and TrailDetail.
  EXPECT_EQ(profile.calls[0].value, "3");
  EXPECT_EQ(profile.calls[2].value, "1.00");
  EXPECT_EQ(profile.calls[4].value, "256");
}

TEST(SaveLookSettings, AFailedWriteEndsTheSave) {
  IniTextProfile profile;
  profile.refuseWrites = true;
  EXPECT_FALSE(SaveLookSettings({}, kIni, profile));
  // A refused write is recorded too, so one call means that the remaining five keys were not
  // tried.
  EXPECT_EQ(profile.calls.size(), 1u);
}

}  // namespace
}  // namespace tobrelle::common
