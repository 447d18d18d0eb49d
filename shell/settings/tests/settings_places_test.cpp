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
