/*
 * Checks how settings travel between an INI file and memory, in layers: the code page 932 key
 * bytes, single value reads and writes, the test that a music file can be opened, then loading and
 * saving whole music and look records. An in-memory profile stands in for the platform's INI
 * calls; it keeps each file as text under its path and logs the calls in order, so a test can
 * check both the result and what was asked for. A second fake lists the paths that can be opened
 * and logs the ones tried. Loading needs both fakes, because the chosen music source depends on
 * whether its file opens, while saving needs only the profile.
 */
#include "shell/settings/core/settings_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/profile_values.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/tests/ini_text_profile.h"

namespace tobrelle::shell {
namespace {

using common::kFilePathKey;
using common::kRepeatTrackKey;
using common::kSourceKey;
using common::LookSettings;
using common::ReadIniValue;
using common::testing::FakeFiles;
using common::testing::IniTextProfile;
using common::WriteIniValue;

// The fake profile finds files by this exact string, so a test has to seed, load and inspect under
// the same spelling.
const std::string kIni = "Z:\\saver\\Tobrelle.ini";
// The key lines of the settings file, spelled out in code page 932 bytes.
const std::string kSourceLine = "BGM\x8B\xE6\x95\xAA=";
// The = also ends the last hex escape: a hex escape runs on through every hex digit after it, so a
// letter from A to F or a digit there would be swallowed into the byte.
const std::string kRepeatLine = "BGM\xD8\xCB\xDF\xB0\xC4=";
const std::string kFileLine = "BGM\xCC\xA7\xB2\xD9=";

// Turns bytes into spaced upper-case hex, so "BGM" gives "42 47 4D" and a failed comparison of
// code page 932 text stays readable.
std::string Hex(std::string_view bytes) {
  std::string hex;
  // Room for a blank, two digits and the closing NUL.
  char part[4];
  // The bytes are taken as unsigned char; a signed 8B would widen to a negative int and print as
  // FFFFFF8B, cut short by the buffer.
  for (unsigned char c : bytes) {
    std::snprintf(part, sizeof part, "%s%02X", hex.empty() ? "" : " ", c);
    hex += part;
  }
  return hex;
}

TEST(SettingsFileFormat, KeysAreTheFileFormatsCodePage932Bytes) {
  EXPECT_EQ(Hex(common::kSourceKey), "42 47 4D 8B E6 95 AA");        // "BGM区分"
  EXPECT_EQ(Hex(common::kRepeatTrackKey), "42 47 4D D8 CB DF B0 C4");  // "BGMﾘﾋﾟｰﾄ"
  EXPECT_EQ(Hex(common::kFilePathKey), "42 47 4D CC A7 B2 D9");       // "BGMﾌｧｲﾙ"
  EXPECT_EQ(common::kSettingsSection, "Section");
  EXPECT_EQ(common::SettingsFilePath("C:\\Program Files\\Saver"), "C:\\Program Files\\Saver\\Tobrelle.ini");
}

TEST(ReadIniValue, AsksThePlatformWithAnEmptyDefaultAnd256Bytes) {
  IniTextProfile profile;
  // The stored value has a blank before the digit, as a save writes it, and the read is expected
  // to return it without the blank.
  profile.files[kIni] = "[Section]\r\n" + kSourceLine + " 1\r\n";
  EXPECT_EQ(common::ReadIniValue(profile, "Section", std::string(common::kSourceKey), kIni), "1");
  ASSERT_EQ(profile.calls.size(), 1u);
  const auto& call = profile.calls[0];
  EXPECT_EQ(call.section, "Section");
  EXPECT_EQ(call.key, common::kSourceKey);
  // For a read, the logged value is the default handed to the platform.
  EXPECT_EQ(call.value, "");
  EXPECT_EQ(call.size, 256u);
  EXPECT_EQ(call.file, kIni);
}

TEST(ReadIniValue, MissingFileSectionOrKeyReadAsEmpty) {
  IniTextProfile profile;
  // The same key stands in two sections with different values, so getting "y" proves that the
  // section is honoured and not just the first matching key.
  profile.files["Z:\\other.ini"] = "[Other]\r\nkey=x\r\n[Section]\r\nkey=y\r\n";
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "key", "Z:\\missing.ini"), "");
  EXPECT_EQ(common::ReadIniValue(profile, "Nowhere", "key", "Z:\\other.ini"), "");
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "nokey", "Z:\\other.ini"), "");
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "key", "Z:\\other.ini"), "y");
}

// The buffer of 256 bytes keeps one for the closing NUL, which leaves 255 for the value.
TEST(ReadIniValue, LongValuesArriveCutTo255Bytes) {
  IniTextProfile profile;
  const std::string ascii(300, 'a');
  // 128 two-byte characters ("表", 95 5C): the cut leaves a lone lead byte at the end.
  std::string kanji;
  // 128 pairs make 256 bytes, one too many: 127 whole characters survive, followed by a single 95.
  for (int i = 0; i < 128; ++i) kanji += "\x95\x5C";
  // The value of exactly 255 bytes is the boundary that must arrive uncut.
  profile.files[kIni] = "[Section]\r\nascii=" + ascii + "\r\nkanji=" + kanji + "\r\nexact=" + ascii.substr(0, 255) + "\r\n";
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "ascii", kIni), ascii.substr(0, 255));
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "kanji", kIni), kanji.substr(0, 255));
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "exact", kIni), ascii.substr(0, 255));
}

// A platform that leaves a full buffer without any NUL, or bytes after the first NUL.
class BufferStuffingProfile final : public common::PrivateProfile {
 public:
  // Bytes placed at the start of the buffer; whatever they do not cover stays 'x'.
  std::string fill;
  std::uint32_t GetString(const char*, const char*, const char*, char* buffer, std::uint32_t size,
                          const char*) override {
    std::memset(buffer, 'x', size);
    std::memcpy(buffer, fill.data(), std::min<std::size_t>(fill.size(), size));
    // Reports the whole buffer as used, so the returned count gives the reader no hint of where
    // the text ends.
    return size;
  }
  bool WriteString(const char*, const char*, const char*, const char*) override { return true; }
};

TEST(ReadIniValue, EndsAtTheFirstNulAndNeverReadsPastTheBuffer) {
  BufferStuffingProfile profile;
  // The length is given because a string built from the bare literal would stop at the NUL inside
  // it.
  profile.fill = std::string("ab\0cd", 5);
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "k", kIni), "ab");
  profile.fill.clear();
  // With nothing filled in, the buffer holds 256 'x' and no NUL, so only the buffer's size can end
  // the read.
  EXPECT_EQ(common::ReadIniValue(profile, "Section", "k", kIni), std::string(256, 'x'));
}

// Section and key names of 200 bytes reach the platform as their first 127, while the value of
// 1000 bytes and the path of 307 pass through uncut.
TEST(WriteIniValue, NamesTakeEffectWithAtMost127BytesValuesAndFileWhole) {
  IniTextProfile profile;
  const std::string longName(200, 's');
  const std::string longValue(1000, 'v');
  const std::string longFile = "Z:\\" + std::string(300, 'f') + ".ini";
  common::WriteIniValue(profile, longName, longName, longValue, longFile);
  common::WriteIniValue(profile, "Section", "k", "", kIni);
  ASSERT_EQ(profile.calls.size(), 2u);
  EXPECT_EQ(profile.calls[0].section, longName.substr(0, 127));
  EXPECT_EQ(profile.calls[0].key, longName.substr(0, 127));
  EXPECT_EQ(profile.calls[0].value, longValue);
  EXPECT_EQ(profile.calls[0].file, longFile);
  EXPECT_TRUE(profile.calls[1].isWrite);
  // An empty value writes the key; it does not remove it.
  EXPECT_EQ(profile.files[kIni], "[Section]\r\nk=\r\n");
}

TEST(FileExists, DropsOneTrailingBackslashCharacter) {
  struct Case {
    std::string path;
    std::string tested;  // what reaches the platform
  };
  // 5C is both the backslash and a possible second byte of a two-byte character, so the last byte
  // alone does not tell whether to drop it. In 95 5C the 5C belongs to the character and stays; in
  // 95 5C 5C the last one stands alone and goes.
  const Case cases[] = {
      {"Z:\\music\\a.mp3", "Z:\\music\\a.mp3"},
      {"Z:\\music\\dir\\", "Z:\\music\\dir"},
      {"Z:\\music\\dir\\\\", "Z:\\music\\dir\\"},            // only one character goes
      {"Z:\\music\\\x95\x5C", "Z:\\music\\\x95\x5C"},        // "表": its second byte is no backslash
      {"Z:\\music\\\x95\x5C\\", "Z:\\music\\\x95\x5C"},      // "表\"
      {"Z:\\\x95\x5C\x95\x5C", "Z:\\\x95\x5C\x95\x5C"},      // "表表"
      {"Z:\\\xB1\\", "Z:\\\xB1"},                            // half-width katakana are one byte
      {"\\", ""},
      {"\x95", "\x95"},                                      // a lone lead byte at the end
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    FakeFiles files;
    // Only the trimmed spelling can be opened, so a path passed on untrimmed, or trimmed too far,
    // makes the check fail.
    files.readable.insert(cases[i].tested);
    EXPECT_TRUE(FileExists(cases[i].path, files)) << i;
    ASSERT_EQ(files.opened.size(), 1u) << i;
    EXPECT_EQ(Hex(files.opened[0]), Hex(cases[i].tested)) << i;
  }
}

class LoadMusicSettingsTest : public ::testing::Test {
 protected:
  LoadMusicSettingsTest() {
    // The folder is listed without a trailing backslash, so a stored path that ends in one is
    // found only through the trimming in FileExists.
    files.readable = {"Z:\\music\\tune.mp3", "Z:\\music\\dir", "Z:\\music\\loop.wav"};
  }
  // Starts from a new record each time, so values from an earlier load in the same test cannot
  // carry over.
  MusicSettings Load() {
    MusicSettings settings;
    LoadMusicSettings(settings, kIni, profile, files);
    return settings;
  }
  IniTextProfile profile;
  FakeFiles files;
};

TEST_F(LoadMusicSettingsTest, ReadsTheThreeKeysOfSectionInOrder) {
  profile.files[kIni] = "[Section]\r\n" + kSourceLine + " 2\r\n" + kRepeatLine + " 3\r\n" + kFileLine +
                        "Z:\\music\\tune.mp3\r\n";
  // The blank before each number is accepted, and source 2 survives because its file is among the
  // readable ones.
  EXPECT_EQ(Load(), (MusicSettings{2, 3, "Z:\\music\\tune.mp3"}));
  ASSERT_EQ(profile.calls.size(), 3u);
  const std::string_view keys[] = {common::kSourceKey, common::kRepeatTrackKey, common::kFilePathKey};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(profile.calls[i].isWrite) << i;
    EXPECT_EQ(profile.calls[i].section, "Section") << i;
    EXPECT_EQ(profile.calls[i].key, keys[i]) << i;
    EXPECT_EQ(profile.calls[i].file, kIni) << i;
  }
  EXPECT_EQ(files.opened, std::vector<std::string>{"Z:\\music\\tune.mp3"});
}

// A number that is missing, malformed or too large for 16 bits loads as 0. A path that cannot be
// opened loads as empty, and source 2, which needs a file, then falls back to 0, while source 1
// stays as stored.
TEST_F(LoadMusicSettingsTest, DefaultsNumbersAndFileChecks) {
  struct Case {
    const char* why;
    // An empty optional means that the file does not exist, whereas an empty string means a file
    // with no content; both must load as defaults.
    std::optional<std::string> text;  // no file at all when empty
    MusicSettings expected;
  };
  const std::string head = "[Section]\r\n";
  const Case cases[] = {
      {"no settings file", std::nullopt, {0, 0, ""}},
      {"an empty file", "", {0, 0, ""}},
      {"only another section", "[Other]\r\n" + kSourceLine + "1\r\n", {0, 0, ""}},
      {"the section without keys", head, {0, 0, ""}},
      {"as a save writes it", head + kSourceLine + " 1\r\n" + kRepeatLine + " 4\r\n" + kFileLine + "\r\n", {1, 4, ""}},
      {"negative repeat", head + kSourceLine + " 1\r\n" + kRepeatLine + "-1\r\n", {1, -1, ""}},
      {"1.9 rounds down", head + kSourceLine + "1.9\r\n", {1, 0, ""}},
      {"-0.5 rounds down", head + kSourceLine + "-0.5\r\n", {-1, 0, ""}},
      {"70000 does not fit", head + kSourceLine + "70000\r\n" + kRepeatLine + "70000\r\n", {0, 0, ""}},
      {"abc is no number", head + kSourceLine + "abc\r\n" + kRepeatLine + "abc\r\n", {0, 0, ""}},
      {"file music with a missing file", head + kSourceLine + "2\r\n" + kFileLine + "Z:\\music\\gone.mp3\r\n", {0, 0, ""}},
      {"file music without a file", head + kSourceLine + "2\r\n" + kFileLine + "\r\n", {0, 0, ""}},
      {"file music, no file key", head + kSourceLine + "2\r\n", {0, 0, ""}},
      {"a CD with a missing file", head + kSourceLine + "1\r\n" + kRepeatLine + "3\r\n" + kFileLine + "Z:\\gone.wav\r\n",
       {1, 3, ""}},
      {"a CD with an existing file", head + kSourceLine + "1\r\n" + kFileLine + "Z:\\music\\loop.wav\r\n",
       {1, 0, "Z:\\music\\loop.wav"}},
      {"no music with an existing file", head + kFileLine + "Z:\\music\\loop.wav\r\n", {0, 0, "Z:\\music\\loop.wav"}},
      {"a path ending in \\ keeps it", head + kSourceLine + "2\r\n" + kFileLine + "Z:\\music\\dir\\\r\n",
       {2, 0, "Z:\\music\\dir\\"}},
      {"an out-of-range source stays", head + kSourceLine + "7\r\n" + kFileLine + "Z:\\music\\tune.mp3\r\n",
       {7, 0, "Z:\\music\\tune.mp3"}},
      {"keys in another order", head + kFileLine + "Z:\\music\\tune.mp3\r\n" + kRepeatLine + "5\r\n" + kSourceLine + "2\r\n",
       {2, 5, "Z:\\music\\tune.mp3"}},
      {"a long path is cut, then tested", head + kSourceLine + "2\r\n" + kFileLine + "Z:\\music\\tune.mp3" +
       std::string(300, 'x') + "\r\n", {0, 0, ""}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The fixture is shared by all the cases, so the previous case's file has to go or the case
    // without a file would read it.
    profile.files.clear();
    if (cases[i].text) profile.files[kIni] = *cases[i].text;
    EXPECT_EQ(Load(), cases[i].expected) << i << ": " << cases[i].why;
  }
}

TEST_F(LoadMusicSettingsTest, TestsTheFileOnlyWhenThereIsAPath) {
  profile.files[kIni] = "[Section]\r\n" + kSourceLine + "2\r\n";
  Load();
  EXPECT_TRUE(files.opened.empty());
  // No file opens under this name, but the attempt is logged, which shows that the path tested is
  // the 255 bytes the read returned and not the 300 stored.
  profile.files[kIni] = "[Section]\r\n" + kFileLine + std::string(300, 'p') + "\r\n";
  Load();
  EXPECT_EQ(files.opened, std::vector<std::string>{std::string(255, 'p')});
}

TEST(SaveMusicSettings, WritesAllThreeKeysInOrderInTheirStoredForm) {
  IniTextProfile profile;
  SaveMusicSettings({2, -1, "Z:\\My Music\\tune.mp3"}, kIni, profile);
  ASSERT_EQ(profile.calls.size(), 3u);
  const std::string_view keys[] = {common::kSourceKey, common::kRepeatTrackKey, common::kFilePathKey};
  // A number that is not negative gets a blank where the minus would stand, and it must reach the
  // platform with that blank.
  const std::string values[] = {" 2", "-1", "Z:\\My Music\\tune.mp3"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(profile.calls[i].isWrite) << i;
    EXPECT_EQ(profile.calls[i].section, "Section") << i;
    EXPECT_EQ(profile.calls[i].key, keys[i]) << i;
    EXPECT_EQ(profile.calls[i].value, values[i]) << i;
    EXPECT_EQ(profile.calls[i].file, kIni) << i;
  }
}

TEST(SaveMusicSettings, ReadsBackAsSaved) {
  // Each record with source 2 names a file, since without one the source would load as 0 and not
  // match.
  const MusicSettings records[] = {
      {0, 0, ""},
      {1, 3, ""},
      {1, -32768, ""},
      {2, 32767, "Z:\\music\\tune.mp3"},
      {2, 0, "Z:\\music\\\x95\x5C.wav"},  // "表.wav"
      {-1, 12, "Z:\\music\\tune.mp3"},
  };
  for (std::size_t i = 0; i < std::size(records); ++i) {
    IniTextProfile profile;
    FakeFiles files;
    // Makes the saved path openable; otherwise the load would clear it and the record would not
    // come back equal.
    files.readable.insert(records[i].filePath);
    SaveMusicSettings(records[i], kIni, profile);
    MusicSettings loaded;
    LoadMusicSettings(loaded, kIni, profile, files);
    EXPECT_EQ(loaded, records[i]) << i;
  }
}

TEST(SaveMusicSettings, NoMusicFileWritesTheKeyEmpty) {
  IniTextProfile profile;
  // Starts from a file that already names some music, so the save has to replace an old value, not
  // merely add a key.
  profile.files[kIni] = "[Section]\r\n" + kFileLine + "Z:\\old.mp3\r\n";
  SaveMusicSettings({1, 0, ""}, kIni, profile);
  const std::string& text = profile.files[kIni];
  // The line breaks on both sides pin a complete line: the key is still there with nothing after
  // the =.
  EXPECT_NE(text.find("\r\n" + kFileLine + "\r\n"), std::string::npos) << text;
  EXPECT_EQ(common::ReadIniValue(profile, "Section", std::string(common::kFilePathKey), kIni), "");
}

// A file as the shell wrote it before the look could be chosen: the music keys only.
const std::string kMusicOnly =
    "[Section]\r\nBGM\x8B\xE6\x95\xAA= 2\r\nBGM\xD8\xCB\xDF\xB0\xC4= 5\r\nBGM\xCC\xA7\xB2\xD9=Z:\\a.mp3\r\n";

TEST(SaveLookSettings, ReadsBackAsSavedAtEveryEndOfEveryRangeAndLeavesTheMusicAlone) {
  // Fields a look does not name keep their defaults, so the first entry checks a save of the
  // defaults themselves.
  const LookSettings looks[] = {
      {},
      {.veils = 1, .trail = 50, .speed = 1, .glow = 10, .frameRate = common::kFrameRateOfTheScreen},
      {.veils = 6, .trail = 95, .speed = 9, .glow = 60, .frameRate = common::kFrameRateSixty},
      {.veils = 2, .trail = 77, .speed = 4, .glow = 33},
  };
  for (const LookSettings& look : looks) {
    IniTextProfile profile;
    // The file starts without look keys, so a look that differs from the defaults can only come
    // from what the save wrote.
    profile.files[kIni] = kMusicOnly;
    ASSERT_TRUE(common::SaveLookSettings(look, kIni, profile));
    EXPECT_EQ(common::LoadLookSettings(kIni, profile), look);
    MusicSettings music;
    FakeFiles files;
    // The music has source 2, so its file must open, or the load would reset it and hide whether
    // the look's save had left those keys alone.
    files.readable.insert("Z:\\a.mp3");
    LoadMusicSettings(music, kIni, profile, files);
    EXPECT_EQ(music, (MusicSettings{2, 5, "Z:\\a.mp3"}));
  }
}

}  // namespace
}  // namespace tobrelle::shell
