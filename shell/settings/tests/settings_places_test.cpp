#include "shell/settings/core/settings_places.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/settings/core/settings_file.h"
#include "shell/settings/tests/ini_text_profile.h"

namespace tobrelle::shell {
namespace {

using testing::FakeDisk;
using testing::FakeFiles;

const std::string kShellFolder = "C:\\Windows\\System32";
const std::string kAppData = "C:\\Users\\kumi\\AppData\\Roaming";
const std::string kBeside = "C:\\Windows\\System32\\Tobrelle.ini";
const std::string kPerUserFolder = "C:\\Users\\kumi\\AppData\\Roaming\\Tobrelle";
const std::string kPerUser = "C:\\Users\\kumi\\AppData\\Roaming\\Tobrelle\\Tobrelle.ini";

// What a save into an empty file leaves, the same bytes wherever the file is.
std::string SavedText(const MusicSettings& settings) {
  testing::IniTextProfile profile;
  SaveMusicSettings(settings, "Z:\\any.ini", profile);
  return profile.files["Z:\\any.ini"];
}

TEST(SettingsPlaces, BesideTheShellAndInTheUsersApplicationData) {
  const SettingsPlaces places = SettingsPlacesFor(kShellFolder, kAppData);
  EXPECT_EQ(places.besideShell, kBeside);
  EXPECT_EQ(places.perUserFolder, kPerUserFolder);
  EXPECT_EQ(places.PerUserFile(), kPerUser);
  const SettingsPlaces noUserFolder = SettingsPlacesFor(kShellFolder, "");
  EXPECT_EQ(noUserFolder.besideShell, kBeside);
  EXPECT_EQ(noUserFolder.PerUserFile(), "");
}

TEST(SettingsPlaces, ReadsAndSavesWhereTheNextStartReads) {
  const std::string adminText = "[Section]\r\nBGM\x8B\xE6\x95\xAA= 1\r\n";  // an administrator's defaults
  enum Folder { Writable, ReadOnly, Missing };
  struct Case {
    const char* what;
    Folder shellFolder;
    Folder appData;  // %APPDATA% itself
    Folder perUser;  // %APPDATA%\Tobrelle
    bool besideFileThere;
    bool perUserFileThere;
    bool appDataKnown;
    const std::string* readsBefore;
    bool saved;
    std::vector<std::string> tried;
  } const cases[] = {
      {"a folder that can be written: beside the shell, as ever", Writable, Writable, Missing, false, false, true,
       &kBeside, true, {kBeside}},
      {"... with the file already there", Writable, Writable, Missing, true, false, true, &kBeside, true, {kBeside}},
      {"read-only, no file: the per-user file, its folder made", ReadOnly, Writable, Missing, false, false, true,
       &kBeside, true, {kBeside, kPerUser}},
      {"read-only with defaults: they are read, the save goes per-user", ReadOnly, Writable, Missing, true, false,
       true, &kBeside, true, {kBeside, kPerUser}},
      {"read-only, the per-user folder already there", ReadOnly, Writable, Writable, true, false, true, &kBeside,
       true, {kBeside, kPerUser}},
      {"a per-user file rules, even beside a folder that can be written", Writable, Writable, Writable, true, true,
       true, &kPerUser, true, {kPerUser}},
      {"... and in a read-only one", ReadOnly, Writable, Writable, true, true, true, &kPerUser, true, {kPerUser}},
      {"neither can be written", ReadOnly, ReadOnly, Missing, true, false, true, &kBeside, false,
       {kBeside, kPerUser}},
      {"the per-user folder there but read-only", ReadOnly, Writable, ReadOnly, false, false, true, &kBeside, false,
       {kBeside, kPerUser}},
      {"no user folder can be named: beside only", ReadOnly, Writable, Missing, true, false, false, &kBeside, false,
       {kBeside}},
      {"... where beside works, nothing else is asked", Writable, Missing, Missing, false, false, false, &kBeside,
       true, {kBeside}},
      {"a per-user file that cannot be written: no save beside, which nothing would read", Writable, Writable,
       ReadOnly, true, true, true, &kPerUser, false, {kPerUser}},
  };
  const MusicSettings chosen{kMusicFile, 7, "D:\\music\\tune.mp3"};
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
    const SettingsPlaces places = SettingsPlacesFor(kShellFolder, c.appDataKnown ? kAppData : "");

    EXPECT_EQ(SettingsFileToRead(places, disk), *c.readsBefore);
    const SettingsSave save = SaveMusicSettingsWhereKept(chosen, places, disk, disk);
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
      EXPECT_EQ(disk.ini.files.at(save.file), SavedText(chosen));
    }
    if (save.file == kBeside) {
      EXPECT_EQ(disk.folders.count(kPerUserFolder), 0u) << "nothing per-user where beside takes the save";
    }

    // The next start reads the file just saved, and finds the choice in it.
    EXPECT_EQ(SettingsFileToRead(places, disk), save.file);
    MusicSettings loaded;
    FakeFiles files;
    files.readable.insert(chosen.FilePath);
    LoadMusicSettings(loaded, SettingsFileToRead(places, disk), disk, files);
    EXPECT_EQ(loaded, chosen);
  }
}

}  // namespace
}  // namespace tobrelle::shell
