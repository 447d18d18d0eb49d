#include "shell/settings/core/settings_save.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/look/look_fields.h"
#include "common/settings/core/look_settings_file.h"
#include "common/settings/tests/ini_text_profile.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::shell {
namespace {

using common::testing::FakeDisk;
using common::testing::FakeFiles;

const std::string kShellFolder = "C:\\Windows\\System32";
const std::string kAppData = "C:\\Users\\kumi\\AppData\\Roaming";
const std::string kBeside = "C:\\Windows\\System32\\Tobrelle.ini";
const std::string kPerUserFolder = "C:\\Users\\kumi\\AppData\\Roaming\\Tobrelle";
const std::string kPerUser = "C:\\Users\\kumi\\AppData\\Roaming\\Tobrelle\\Tobrelle.ini";

// What a save into an empty file leaves, the same bytes wherever the file is.
std::string SavedText(const MusicSettings& settings, const common::LookSettings& look) {
  common::testing::IniTextProfile profile;
  SaveMusicSettings(settings, "Z:\\any.ini", profile);
  common::SaveLookSettings(look, "Z:\\any.ini", profile);
  return profile.files["Z:\\any.ini"];
}

TEST(SettingsPlaces, BesideTheShellAndInTheUsersApplicationData) {
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, kAppData);
  EXPECT_EQ(places.besideShell, kBeside);
  EXPECT_EQ(places.perUserFolder, kPerUserFolder);
  EXPECT_EQ(places.PerUserFile(), kPerUser);
  const common::SettingsPlaces noUserFolder = common::SettingsPlacesFor(kShellFolder, "");
  EXPECT_EQ(noUserFolder.besideShell, kBeside);
  EXPECT_EQ(noUserFolder.PerUserFile(), "");
}

TEST(SettingsPlaces, ReadsAndSavesWhereTheNextStartReads) {
  const std::string adminText = "[Section]\r\nBGM\x8B\xE6\x95\xAA= 1\r\n";  // an administrator's defaults
  enum Folder { Writable, ReadOnly, Missing };
  // A case names what differs from a writable shell folder and %APPDATA%, no per-user folder, no file in
  // either place, and a save that succeeds beside the shell.
  struct Case {
    const char* what;
    Folder shellFolder = Writable;
    Folder appData = Writable;  // %APPDATA% itself
    Folder perUser = Missing;   // %APPDATA%\Tobrelle
    bool besideFileThere = false;
    bool perUserFileThere = false;
    bool appDataKnown = true;
    const std::string* readsBefore = &kBeside;
    bool saved = true;
    std::vector<std::string> tried;
  } const cases[] = {
      {.what = "a folder that can be written: beside the shell, as ever", .tried = {kBeside}},
      {.what = "... with the file already there", .besideFileThere = true, .tried = {kBeside}},
      {.what = "read-only, no file: the per-user file, its folder made", .shellFolder = ReadOnly,
       .tried = {kBeside, kPerUser}},
      {.what = "read-only with defaults: they are read, the save goes per-user", .shellFolder = ReadOnly,
       .besideFileThere = true, .tried = {kBeside, kPerUser}},
      {.what = "read-only, the per-user folder already there", .shellFolder = ReadOnly, .perUser = Writable,
       .besideFileThere = true, .tried = {kBeside, kPerUser}},
      {.what = "a per-user file rules, even beside a folder that can be written", .perUser = Writable,
       .besideFileThere = true, .perUserFileThere = true, .readsBefore = &kPerUser, .tried = {kPerUser}},
      {.what = "... and in a read-only one", .shellFolder = ReadOnly, .perUser = Writable, .besideFileThere = true,
       .perUserFileThere = true, .readsBefore = &kPerUser, .tried = {kPerUser}},
      {.what = "neither can be written", .shellFolder = ReadOnly, .appData = ReadOnly, .besideFileThere = true,
       .saved = false, .tried = {kBeside, kPerUser}},
      {.what = "the per-user folder there but read-only", .shellFolder = ReadOnly, .perUser = ReadOnly,
       .saved = false, .tried = {kBeside, kPerUser}},
      {.what = "no user folder can be named: beside only", .shellFolder = ReadOnly, .besideFileThere = true,
       .appDataKnown = false, .saved = false, .tried = {kBeside}},
      {.what = "... where beside works, nothing else is asked", .appData = Missing, .appDataKnown = false,
       .tried = {kBeside}},
      {.what = "a per-user file that cannot be written: no save beside, which nothing would read",
       .perUser = ReadOnly, .besideFileThere = true, .perUserFileThere = true, .readsBefore = &kPerUser,
       .saved = false, .tried = {kPerUser}},
  };
  const MusicSettings chosen{kMusicFile, 7, "D:\\music\\tune.mp3"};
  const common::LookSettings chosenLook{.veils = 2, .trail = 95, .speed = 1, .glow = 60};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisk disk;
    disk.folders = {"C:\\Windows", kShellFolder};
    auto place = [&disk](const std::string& folder, Folder kind) {
      if (kind != Missing) disk.folders.insert(folder);
      if (kind == ReadOnly) disk.readOnly.insert(folder);
    };
    place(kShellFolder, c.shellFolder);
    place(kAppData, c.appData);
    place(kPerUserFolder, c.perUser);
    if (c.besideFileThere) disk.ini.files[kBeside] = adminText;
    if (c.perUserFileThere) disk.ini.files[kPerUser] = "[Section]\r\n";
    const std::map<std::string, std::string> before = disk.ini.files;
    const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, c.appDataKnown ? kAppData : "");

    EXPECT_EQ(common::SettingsFileToRead(places, disk), *c.readsBefore);
    const SettingsSave save = SaveSettingsWhereKept(chosen, chosenLook, places, disk, disk);
    EXPECT_EQ(save.saved, c.saved);
    EXPECT_EQ(save.tried, c.tried);
    if (!c.saved) {
      EXPECT_EQ(disk.ini.files, before) << "a failed save changes no file";
      EXPECT_EQ(disk.folders.count(kPerUserFolder) != 0, c.perUser != Missing);
      continue;
    }
    EXPECT_EQ(save.file, c.tried.back());
    // Every other file is as it was; the one saved into holds the choice.
    for (const auto& [file, text] : before) {
      if (file != save.file) {
        EXPECT_EQ(disk.ini.files.at(file), text) << file;
      }
    }
    const bool wasThere = save.file == kBeside ? c.besideFileThere : c.perUserFileThere;
    if (!wasThere) {
      EXPECT_EQ(disk.ini.files.at(save.file), SavedText(chosen, chosenLook));
    }
    if (save.file == kBeside) {
      EXPECT_EQ(disk.folders.count(kPerUserFolder), 0u) << "nothing per-user where beside takes the save";
    }

    // The next start reads the file just saved, and finds the choice in it.
    EXPECT_EQ(common::SettingsFileToRead(places, disk), save.file);
    MusicSettings loaded;
    FakeFiles files;
    files.readable.insert(chosen.FilePath);
    LoadMusicSettings(loaded, common::SettingsFileToRead(places, disk), disk, files);
    EXPECT_EQ(loaded, chosen);
    EXPECT_EQ(common::LoadLookSettings(common::SettingsFileToRead(places, disk), disk), chosenLook);
  }
}

// A disk whose files are replaced as Windows' are: a save writes into a copy beside the file, which then
// takes its place. A write can be made to fail at the nth key (a full disk, a file locked mid-save), and
// the replacing itself.
class ReplacingDisk final : public common::PrivateProfile, public common::SettingsFolders {
 public:
  common::testing::IniTextProfile ini;
  int failAtWrite = 0;  // from 1 (the music's three keys, then the look's): that key's write fails; 0: none does
  bool refuseReplace = false;
  std::vector<std::string> writtenFiles;

  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override {
    return ini.GetString(section, key, defaultValue, buffer, size, file);
  }
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
    writtenFiles.push_back(file);
    if (static_cast<int>(writtenFiles.size()) == failAtWrite) return false;
    return ini.WriteString(section, key, value, file);
  }
  bool FileIsThere(const char* path) const override { return ini.files.count(path) != 0; }
  bool MakeFolder(const char*) override { return true; }
  std::string CopyForSaving(const std::string& file) override {
    const std::string copy = file + ".new";
    ini.files.erase(copy);
    if (ini.files.count(file) != 0) ini.files[copy] = ini.files[file];
    return copy;
  }
  bool PutInPlace(const std::string& copy, const std::string& file) override {
    if (refuseReplace) return false;
    ini.files[file] = ini.files[copy];
    ini.files.erase(copy);
    return true;
  }
  void Discard(const std::string& copy) override { ini.files.erase(copy); }
};

TEST(SaveSettingsWhole, AFailureAtAnyKeyLeavesTheFileAsItWas) {
  const MusicSettings before{2, 5, "C:\\music\\old.wav"};
  const MusicSettings after{3, -1, "C:\\music\\new tune.mp3"};
  const common::LookSettings beforeLook{};
  const common::LookSettings afterLook{.veils = 5, .trail = 60, .speed = 6, .glow = 20};
  // What the file holds after saving `before` and then `after` in place, the bytes a whole save must give.
  common::testing::IniTextProfile inPlace;
  inPlace.files[kBeside] = "; kept by hand\r\n[Other]\r\nx=1\r\n";
  SaveMusicSettings(before, kBeside, inPlace);
  common::SaveLookSettings(beforeLook, kBeside, inPlace);
  const std::string oldText = inPlace.files[kBeside];
  SaveMusicSettings(after, kBeside, inPlace);
  common::SaveLookSettings(afterLook, kBeside, inPlace);
  const std::string newText = inPlace.files[kBeside];
  ASSERT_NE(oldText, newText);

  struct Case {
    const char* what;
    int failAtWrite;
    bool refuseReplace;
    bool saved;
  } const cases[] = {
      {"every key written, the copy in place", 0, false, true},
      {"the first key fails", 1, false, false},
      {"the second key fails: the new source would go with the old track and file", 2, false, false},
      {"the third key fails", 3, false, false},
      {"the look's first key fails: the new music would go with the old look", 4, false, false},
      {"the look's last key fails", 3 + static_cast<int>(common::kLookFieldCount), false, false},
      {"every key written, but the copy cannot take the file's place", 0, true, false},
  };
  for (const Case& c : cases) {
    for (const bool fileThere : {true, false}) {
      ReplacingDisk disk;
      if (fileThere) disk.ini.files[kBeside] = oldText;
      disk.failAtWrite = c.failAtWrite;
      disk.refuseReplace = c.refuseReplace;
      EXPECT_EQ(SaveSettingsWhole(after, afterLook, kBeside, disk, disk), c.saved) << c.what;
      EXPECT_EQ(disk.ini.files.count(kBeside + ".new"), 0u) << c.what << ": no copy is left behind";
      for (const std::string& file : disk.writtenFiles) EXPECT_EQ(file, kBeside + ".new") << c.what;
      if (c.saved) {
        EXPECT_EQ(disk.ini.files[kBeside], fileThere ? newText : SavedText(after, afterLook)) << c.what;
      } else if (fileThere) {
        EXPECT_EQ(disk.ini.files[kBeside], oldText) << c.what << ": the file as it was";
      } else {
        EXPECT_EQ(disk.ini.files.count(kBeside), 0u) << c.what << ": still no file";
      }
    }
  }
}

TEST(SaveSettingsWhole, AFailedSaveBesideTheShellGoesOnToThePerUserFile) {
  // The save beside the shell fails at its second key: that file stays as it was, and the settings are
  // saved whole into the user's own file, which the next start reads.
  ReplacingDisk disk;
  disk.ini.files[kBeside] = "[Section]\r\nx=1\r\n";
  disk.failAtWrite = 2;
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, kAppData);
  const SettingsSave save = SaveSettingsWhereKept({1, 3, ""}, {}, places, disk, disk);
  EXPECT_TRUE(save.saved);
  EXPECT_EQ(save.file, kPerUser);
  EXPECT_EQ(save.tried, (std::vector<std::string>{kBeside, kPerUser}));
  EXPECT_EQ(disk.ini.files[kBeside], "[Section]\r\nx=1\r\n");
  EXPECT_EQ(disk.ini.files[kPerUser], SavedText({1, 3, ""}, {}));
}

}  // namespace
}  // namespace tobrelle::shell
