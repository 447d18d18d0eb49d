#include "shell/dialog/core/settings_dialog_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "common/look/look_fields.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/tests/ini_text_profile.h"
#include "shell/dialog/core/background_bands.h"
#include "shell/dialog/core/dialog_placement.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::dialog {
namespace {

using shell::MusicSettings;
using common::testing::FakeFiles;
using common::testing::IniTextProfile;

TEST(ChoiceView, MarksAndEnabledControlsFollowTheSource) {
  struct Case {
    std::int16_t source;
    std::array<bool, 3> selected;  // no music, audio CD, music file
    bool repeatList, fileButton;
  } const cases[] = {
      {0, {true, false, false}, false, false},
      {1, {false, true, false}, true, false},
      {2, {false, false, true}, false, true},
      // Outside 0..2, as a hand-edited file may hold it: no mark, and neither control.
      {3, {false, false, false}, false, false},
      {-1, {false, false, false}, false, false},
      {32767, {false, false, false}, false, false},
  };
  for (const Case& c : cases) {
    const ChoiceView view = ChoiceViewFor(c.source);
    EXPECT_EQ(view.selected, c.selected) << c.source;
    EXPECT_EQ(view.repeatListEnabled, c.repeatList) << c.source;
    EXPECT_EQ(view.fileButtonEnabled, c.fileButton) << c.source;
  }
}

TEST(ChoiceView, SelectingChangesOnlyTheSource) {
  MusicSettings settings{1, 5, "Z:\\music\\a.mp3"};
  EXPECT_EQ(SelectChoice(settings, 0), ChoiceViewFor(0));
  EXPECT_EQ(settings, (MusicSettings{0, 5, "Z:\\music\\a.mp3"}));
  EXPECT_EQ(SelectChoice(settings, 2), ChoiceViewFor(2));
  EXPECT_EQ(settings, (MusicSettings{2, 5, "Z:\\music\\a.mp3"}));
  // Out of range before, back in range by a choice.
  settings.source = 7;
  SelectChoice(settings, 1);
  EXPECT_EQ(settings.source, 1);
}

TEST(RepeatList, ThirtyOneItemsInTheTwoPlaceFormat) {
  const auto items = RepeatListItems();
  ASSERT_EQ(items.size(), 31u);
  EXPECT_EQ(items[0], L"");
  EXPECT_EQ(items[1], L"1");
  EXPECT_EQ(items[9], L"9");  // no leading zero: "##" pads nothing
  EXPECT_EQ(items[10], L"10");
  EXPECT_EQ(items[30], L"30");
  EXPECT_EQ(TwoPlaceText(0), L"");
  EXPECT_EQ(TwoPlaceText(5), L"5");
  EXPECT_EQ(TwoPlaceText(-3), L"-3");
  EXPECT_EQ(TwoPlaceText(123), L"123");
  EXPECT_EQ(TwoPlaceText(-32768), L"-32768");
}

TEST(RepeatText, NumbersRoundHalfToEvenEverythingElseIsZero) {
  struct Case {
    const wchar_t* text;
    std::int16_t track;
  } const cases[] = {
      {L"7", 7},
      {L"  7  ", 7},
      {L"\t7\t", 7},
      {L"+7", 7},
      {L"2.5", 2},  // a half goes to the even neighbour
      {L"3.5", 4},
      {L"0.5", 0},
      {L"1.5", 2},
      {L"2.5000", 2},
      {L"2.5001", 3},  // just above the half
      {L"2.4999", 2},
      {L"2.6", 3},
      {L"-2.5", -2},
      {L"-3.5", -4},
      {L"-0.4", 0},
      {L"12.", 12},
      {L".5", 0},
      {L".51", 1},
      {L"0", 0},
      {L"-0", 0},
      {L"", 0},  // empty: no track
      {L"   ", 0},
      {L"abc", 0},
      {L"7a", 0},
      {L"1 2", 0},  // a blank inside is not around it
      {L"1.2.3", 0},
      {L"-", 0},
      {L".", 0},
      {L"+-1", 0},
      {L"1e2", 0},  // no exponents
      {L"０", 0},   // full-width digits are text, not a number
      // The edges of 16 bits, after rounding; beyond them the track is 0 as the loader would read it.
      {L"32767", 32767},
      {L"32767.4", 32767},
      {L"32767.5", 0},  // rounds to 32768
      {L"32768", 0},
      {L"-32768", -32768},
      {L"-32768.5", -32768},  // -32768 is even
      {L"-32768.6", 0},
      {L"-32769", 0},
      {L"99999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RepeatTrackFromText(c.text), c.track) << "text \"" << std::wstring(c.text).size() << " chars\" #"
                                                     << (&c - cases);
  }
}

const std::string kIni = "Z:\\Tobrelle saver\\Tobrelle.ini";
// A shell beside which the settings can be written, for a user with no settings file of their own.
const common::SettingsPlaces kPlaces{kIni, "C:\\users\\kumi\\AppData\\Roaming\\Tobrelle"};

// Folders that hold the profile's files and no per-user folder can be made in.
class NoPerUserFile final : public common::SettingsFolders {
 public:
  explicit NoPerUserFile(IniTextProfile& profile) : files_(profile.files) {}
  bool refuseNewFiles = false;  // a folder that cannot be written, beside the shell and for the user
  bool FileIsThere(const char* path) const override { return files_.count(path) != 0; }
  bool MakeFolder(const char*) override { return false; }
  std::optional<std::string> ReadBytes(const std::string& path) const override {
    const auto file = files_.find(path);
    return file == files_.end() ? std::nullopt : std::optional<std::string>(file->second);
  }
  bool WriteNewFile(const std::string& path, const std::string& bytes) override {
    if (refuseNewFiles || files_.count(path)) return false;
    files_[path] = bytes;
    written.push_back(path);
    return true;
  }
  bool PutInPlace(const std::string& copy, const std::string& file) override {
    files_[file] = files_.at(copy);
    files_.erase(copy);
    return true;
  }
  bool Remove(const std::string& path) override {
    files_.erase(path);
    return true;
  }
  std::optional<std::vector<std::string>> FilesNamedAfter(const std::string& file) const override {
    std::vector<std::string> found;
    for (const auto& [path, text] : files_) {
      if (path.rfind(file + ".", 0) == 0) found.push_back(path);
    }
    return found;
  }
  common::SaveStamp NewSaveStamp() override { return {++time_, 7}; }
  std::vector<std::string> written;  // the files made, in order

 private:
  std::map<std::string, std::string>& files_;
  std::uint64_t time_ = 0;
};

TEST(SaveDialogChoice, WritesTheThreeMusicKeysThenTheLookInOrderInTheirWrittenForm) {
  IniTextProfile profile;
  MusicSettings settings{1, 9, "Z:\\music\\a b.mp3"};
  NoPerUserFile folders(profile);
  const shell::SettingsSave save = SaveDialogChoice(
      settings, L" 3.5 ", common::LookSettings{.veils = 5, .trail = 60, .speed = 6, .glow = 25, .trailDetail = 9},
      kPlaces, folders);
  EXPECT_TRUE(save.saved);
  EXPECT_EQ(save.file, kIni);
  EXPECT_EQ(settings.repeatTrack, 4);
  EXPECT_EQ(folders.written, (std::vector<std::string>{kIni + ".0000000000000001-00000007.new"})) << "one copy, whole";
  EXPECT_EQ(profile.files.at(kIni),
            "[Section]\r\n"
            "BGM\x8B\xE6\x95\xAA= 1\r\n"
            "BGM\xD8\xCB\xDF\xB0\xC4= 4\r\n"
            "BGM\xCC\xA7\xB2\xD9=Z:\\music\\a b.mp3\r\n"
            "[Look]\r\n"
            "Veils=5\r\nTrail=60\r\nSpeed=2.00\r\nGlow=25\r\nTrailDetail=512\r\nFrameRate=Screen\r\n");
}

TEST(SaveDialogChoice, WhatItWritesTheLoaderReadsBack) {
  struct Case {
    std::int16_t source, repeatBefore;
    const wchar_t* repeatText;
    const char* sourceValue;
    const char* repeatValue;
  } const cases[] = {
      {2, 0, L"", " 2", " 0"},     // music file chosen, no file: written as it is
      {0, 5, L"5", " 0", " 5"},    // "無し" after the CD keeps the track
      {7, 0, L"abc", " 7", " 0"},  // a source from outside 0..2 goes back unchanged
      {-4, 0, L"-2", "-4", "-2"},  // minus sign in the blank's place
  };
  for (const Case& c : cases) {
    IniTextProfile profile;
    MusicSettings settings;
    settings.source = c.source;
    settings.repeatTrack = c.repeatBefore;
    NoPerUserFile folders(profile);
    SaveDialogChoice(settings, c.repeatText, common::LookSettings{}, kPlaces, folders);
    const std::string& text = profile.files.at(kIni);
    for (const auto& [key, value] : {std::pair{common::kSourceKey, c.sourceValue}, {common::kRepeatTrackKey, c.repeatValue}}) {
      EXPECT_NE(text.find(std::string(key) + "=" + value + "\r\n"), std::string::npos)
          << (&c - cases) << ": in its written form";
    }
    EXPECT_NE(text.find(std::string(common::kFilePathKey) + "=\r\n"), std::string::npos)
        << (&c - cases) << ": no file: the key with an empty value";

    MusicSettings loaded;
    FakeFiles files;
    shell::LoadMusicSettings(loaded, kIni, profile, files);
    EXPECT_EQ(loaded.repeatTrack, settings.repeatTrack) << (&c - cases);
    EXPECT_EQ(loaded.source, settings.source == shell::kMusicFile ? shell::kNoMusic : settings.source)
        << (&c - cases);
  }
}

TEST(SaveDialogChoice, SavedNowhereNamesEveryFileItTried) {
  IniTextProfile profile;
  NoPerUserFile folders(profile);
  folders.refuseNewFiles = true;  // neither beside the shell nor for the user
  MusicSettings settings{1, 0, ""};
  const shell::SettingsSave save = SaveDialogChoice(settings, L"6", common::LookSettings{.veils = 1}, kPlaces, folders);
  EXPECT_FALSE(save.saved);
  EXPECT_EQ(save.tried, (std::vector<std::string>{kIni, kPlaces.PerUserFile()}));
  EXPECT_TRUE(profile.files.empty());
  // The choice stays as the dialog shows it, for another Set.
  EXPECT_EQ(settings, (MusicSettings{1, 6, ""}));
}

TEST(DialogPlacement, CentredAcrossAThirdOfTheFreeHeightAbove) {
  struct Case {
    int screenW, screenH;
    PlacementTwips placement;
  } const cases[] = {
      {1024 * 15, 768 * 15, {4087, 2580}},     // (15360 - 7185) / 2 = 4087.5, truncated
      {800 * 15, 600 * 15, {2407, 1740}},      // (12000 - 7185) / 2 = 2407.5; (9000 - 3780) / 3 = 1740
      {1920 * 15, 1080 * 15, {10807, 4140}},
      {7185, 3780, {0, 0}},
      {6000, 3000, {-592, -260}},  // a screen smaller than the dialog: truncated towards zero
  };
  // A dialog of 7185 x 3780 twips (479 x 252 pixels at 96 DPI).
  for (const Case& c : cases) {
    EXPECT_EQ(DialogPlacement(c.screenW, c.screenH, 7185, 3780), c.placement)
        << c.screenW << " x " << c.screenH;
  }
}

TEST(BackgroundBands, DarkAtTheEdgesLightInTheMiddle) {
  // The dialog's drawing area under a fixed single border at 96 DPI is about 473 x 227 pixels; the panel
  // is 453 x 169.
  struct Case {
    int y, height, shade;  // shade: round(|sin(y / (height / 3.142))| x 220), worked out by hand
  } const cases[] = {
      {0, 169, 0},
      {84, 169, 220},   // sin(1.5616) = 0.99997
      {85, 169, 220},
      {10, 169, 41},    // sin(0.18592) = 0.18485 -> 40.67
      {169, 169, 0},    // sin(3.142) = -0.0004 -> 0.09
      {42, 169, 155},   // sin(0.78085) = 0.70383 -> 154.84
      {113, 227, 220},
      {20, 227, 60},    // sin(0.27683) = 0.27331 -> 60.13
  };
  for (const Case& c : cases) EXPECT_EQ(BandShade(c.y, c.height), c.shade) << c.y << "/" << c.height;
  EXPECT_EQ(BandShade(0, 0), 0);
}

TEST(BackgroundBands, OneBandPerRowBothEndsIncludedInTheirColours) {
  const auto dialog = DialogBands(227);
  ASSERT_EQ(dialog.size(), 228u);
  EXPECT_EQ(dialog.front().y, 0);
  EXPECT_EQ(dialog.back().y, 227);
  EXPECT_EQ(dialog.front().colour, (Rgb{0, 0, 30}));
  EXPECT_EQ(dialog[113].colour, (Rgb{220, 220, 250}));
  const auto panel = PanelBands(169);
  ASSERT_EQ(panel.size(), 170u);
  EXPECT_EQ(panel.front().colour, (Rgb{30, 30, 30}));
  EXPECT_EQ(panel[84].colour, (Rgb{250, 250, 250}));
  for (const Band& b : dialog) {
    EXPECT_EQ(b.colour.r, b.colour.g);
    EXPECT_EQ(b.colour.b, b.colour.r + 30) << b.y;
  }
}

}  // namespace
}  // namespace tobrelle::dialog
