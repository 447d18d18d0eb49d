#include "shell/settings/core/settings_save.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/look/look_fields.h"
#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/profile_values.h"
#include "common/settings/core/settings_text.h"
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
// A minute in the clock's ticks of 100 ns.
constexpr std::uint64_t kMinute = 600'000'000;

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
    // One-off obstacles beside the shell, in a folder that can be written.
    bool besideHeldOpen = false;      // another program holds the file open, sharing it with no one
    bool folderInFilesPlace = false;  // a folder named "Tobrelle.ini"
    bool oldCopyIsFolder = false;     // a folder with the name an earlier version's copy had
    bool oldCopyHeldOpen = false;     // that copy, held open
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
      {.what = "the file held open by another program: no save, and nothing moves to the user's folder",
       .besideFileThere = true, .besideHeldOpen = true, .saved = false, .tried = {kBeside}},
      {.what = "a folder in the file's place: the same", .folderInFilesPlace = true, .saved = false,
       .tried = {kBeside}},
      {.what = "a folder where an earlier version put its copy stands in no save's way", .besideFileThere = true,
       .oldCopyIsFolder = true, .tried = {kBeside}},
      {.what = "nor does that copy held open", .besideFileThere = true, .oldCopyHeldOpen = true, .tried = {kBeside}},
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
    if (c.besideHeldOpen) disk.heldOpen.insert(kBeside);
    if (c.folderInFilesPlace) disk.folders.insert(kBeside);
    if (c.oldCopyIsFolder) disk.folders.insert(kBeside + ".new");
    if (c.oldCopyHeldOpen) {
      disk.ini.files[kBeside + ".new"] = adminText;
      disk.heldOpen.insert(kBeside + ".new");
    }
    const std::map<std::string, std::string> before = disk.ini.files;
    const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, c.appDataKnown ? kAppData : "");

    EXPECT_EQ(common::SettingsFileToRead(places, disk), *c.readsBefore);
    const SettingsSave save = SaveSettingsWhereKept(chosen, chosenLook, places, disk);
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
    files.readable.insert(chosen.filePath);
    LoadMusicSettings(loaded, common::SettingsFileToRead(places, disk), disk, files);
    EXPECT_EQ(loaded, chosen);
    EXPECT_EQ(common::LoadLookSettings(common::SettingsFileToRead(places, disk), disk), chosenLook);
  }
}

// The process ending at a step of a save: a crash, a kill, a power cut.
struct Stopped {};

// A disk on which any one step of a save fails, or the process stops. The steps are the platform's calls
// that read or change the disk: a key's write, reading a file's bytes, listing the copies, writing the
// copy, the rename and every removal. The nth of them fails as the platform's call fails (no bytes, false); or the process
// stops there, the call not made, except that a write stopped in the middle leaves the first half of the
// file it was writing.
class CuttingDisk final : public common::PrivateProfile, public common::SettingsFolders {
 public:
  FakeDisk disk;
  int failAt = 0;  // 0: no step fails
  int stopAt = 0;  // 0: the process goes on to the end
  int steps = 0;   // the steps taken so far

  CuttingDisk() { disk.folders = {"C:\\Windows", kShellFolder, kAppData}; }

  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override {
    return disk.GetString(section, key, defaultValue, buffer, size, file);
  }
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
    inWrite_ = true;
    const bool fails = Fails();
    inWrite_ = false;
    if (fails) return false;
    if (steps != stopAt) return disk.WriteString(section, key, value, file);
    disk.WriteString(section, key, value, file);
    std::string& text = disk.ini.files[file];
    text.resize(text.size() / 2);
    throw Stopped{};
  }
  bool FileIsThere(const char* path) const override { return disk.FileIsThere(path); }
  bool MakeFolder(const char* path) override { return disk.MakeFolder(path); }
  std::optional<std::string> ReadBytes(const std::string& path) const override {
    if (const_cast<CuttingDisk*>(this)->Fails()) return std::nullopt;
    return disk.ReadBytes(path);
  }
  bool WriteNewFile(const std::string& path, const std::string& bytes) override {
    inWrite_ = true;
    const bool fails = Fails();
    inWrite_ = false;
    if (fails) return false;
    if (steps != stopAt) return disk.WriteNewFile(path, bytes);
    disk.WriteNewFile(path, bytes.substr(0, bytes.size() / 2));
    throw Stopped{};
  }
  bool PutInPlace(const std::string& copy, const std::string& file) override {
    return !Fails() && disk.PutInPlace(copy, file);
  }
  bool Remove(const std::string& path) override { return !Fails() && disk.Remove(path); }
  std::optional<std::vector<std::string>> FilesNamedAfter(const std::string& file) const override {
    if (const_cast<CuttingDisk*>(this)->Fails()) return std::nullopt;
    return disk.FilesNamedAfter(file);
  }
  common::SaveStamp NewSaveStamp() override { return disk.NewSaveStamp(); }
  std::vector<std::string> LeftAsideBesides(const std::string& file) const override {
    return disk.LeftAsideBesides(file);
  }

 private:
  // Takes the next step: true when it is to fail; the process ends at the step it is to stop at (a write
  // stops itself, half done).
  bool Fails() {
    ++steps;
    if (steps == stopAt && !inWrite_) throw Stopped{};
    return steps == failAt;
  }
  bool inWrite_ = false;
};

struct Settings {
  MusicSettings music;
  common::LookSettings look;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// What the next start reads from the disk.
Settings ReadFromDisk(const common::SettingsPlaces& places, FakeDisk& disk) {
  Settings read;
  FakeFiles files;
  files.readable = {"C:\\music\\old.wav", "C:\\music\\new tune.mp3"};
  const std::string file = common::SettingsFileToRead(places, disk);
  LoadMusicSettings(read.music, file, disk, files);
  read.look = common::LoadLookSettings(file, disk);
  return read;
}

TEST(SaveSettingsWhole, AFailureOrAStopAtEveryStepLeavesTheOldSettingsOrTheNewWhole) {
  const Settings before{{2, 5, "C:\\music\\old.wav"}, {}};
  const Settings after{{1, -1, "C:\\music\\new tune.mp3"},
                       {.veils = 5, .trail = 60, .speed = 6, .glow = 20, .trailDetail = 10}};
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, "");
  // What the file holds after saving `before` and then `after` in place, the bytes a whole save must give.
  common::testing::IniTextProfile inPlace;
  inPlace.files[kBeside] = "; kept by hand\r\n[Other]\r\nx=1\r\n";
  SaveMusicSettings(before.music, kBeside, inPlace);
  common::SaveLookSettings(before.look, kBeside, inPlace);
  const std::string oldText = inPlace.files[kBeside];
  SaveMusicSettings(after.music, kBeside, inPlace);
  common::SaveLookSettings(after.look, kBeside, inPlace);
  const std::string newText = inPlace.files[kBeside];
  ASSERT_NE(oldText, newText);

  struct Start {
    const char* what;
    std::map<std::string, std::string> files;
    Settings read;  // what a start reads before the save
  } const starts[] = {
      {"a file from an earlier save", {{kBeside, oldText}}, before},
      {"no file yet", {}, Settings{{0, 0, ""}, {}}},
      {"a copy cut short by an earlier save", {{kBeside, oldText}, {kBeside + ".new", oldText.substr(0, 40)}}, before},
      {"no file, and the whole copy of a save cut before its rename", {{kBeside + ".new", oldText}}, before},
      {"a file, and an old file an earlier version's replacing left aside",
       {{kBeside, oldText}, {kShellFolder + "\\rf3A2C.tmp", oldText}}, before},
  };
  for (const Start& start : starts) {
    // Every step of a whole save, counted on a disk where none fails.
    CuttingDisk clean;
    clean.disk.ini.files = start.files;
    ASSERT_EQ(SaveSettingsWhole(after.music, after.look, kBeside, clean), SaveEnd::Saved) << start.what;
    if (start.files.count(kBeside)) EXPECT_EQ(clean.disk.ini.files.at(kBeside), newText) << start.what;
    const int steps = clean.steps;
    const std::string savedText = clean.disk.ini.files.at(kBeside);  // the bytes of this save, whole
    ASSERT_GE(steps, 4) << start.what;  // at least the copy's write, its reading back, the rename and a removal
    for (int n = 1; n <= steps; ++n) {
      for (const bool stop : {false, true}) {
        SCOPED_TRACE(std::string(start.what) + (stop ? ": stopped at step " : ": step fails: ") + std::to_string(n));
        CuttingDisk disk;
        disk.disk.ini.files = start.files;
        ASSERT_EQ(ReadFromDisk(places, disk.disk), start.read);
        (stop ? disk.stopAt : disk.failAt) = n;
        bool saved = false;
        try {
          saved = SaveSettingsWhole(after.music, after.look, kBeside, disk) == SaveEnd::Saved;
          ASSERT_FALSE(stop);
        } catch (const Stopped&) {
          ASSERT_TRUE(stop);
        }
        const auto& files = disk.disk.ini.files;
        // The file is the old one or the new one, whole; it is the new one only when the save said so, or
        // when the process stopped after the rename.
        const auto file = files.find(kBeside);
        if (file != files.end()) {
          EXPECT_TRUE(file->second == savedText || file->second == oldText) << file->second;
        }
        const Settings read = ReadFromDisk(places, disk.disk);
        EXPECT_TRUE(read == start.read || read == after) << "the settings read next are the old or the new";
        if (!stop) {
          EXPECT_EQ(read, saved ? after : start.read) << "a failed save changes nothing that is read";
          if (!saved) {
            const auto copies = common::SaveCopiesBeside(kBeside, disk.disk);
            for (const std::string& copy : copies.value()) {
              EXPECT_EQ(files.at(copy), start.files.at(copy)) << "only a copy that was there stays";
            }
          }
        }
        // The next save, minutes later on a disk that no longer fails, goes through and leaves nothing behind.
        disk.failAt = disk.stopAt = 0;
        disk.disk.clock.time += 5 * kMinute;
        EXPECT_EQ(SaveSettingsWhole(after.music, after.look, kBeside, disk), SaveEnd::Saved);
        EXPECT_EQ(files.at(kBeside), savedText);
        EXPECT_EQ(common::SaveCopiesBeside(kBeside, disk.disk), std::vector<std::string>{});
        EXPECT_EQ(files.count(kShellFolder + "\\rf3A2C.tmp"), 0u) << "the old file left aside is removed";
        EXPECT_EQ(ReadFromDisk(places, disk.disk), after);
      }
    }
  }
}

// A disk may report a write done whose bytes never all landed: a full disk, a share that went away.
class ShortWrites final : public common::SettingsFolders {
 public:
  ShortWrites(FakeDisk& disk, std::size_t lost, bool changed) : disk_(disk), lost_(lost), changed_(changed) {}
  bool FileIsThere(const char* path) const override { return disk_.FileIsThere(path); }
  bool MakeFolder(const char* path) override { return disk_.MakeFolder(path); }
  std::optional<std::string> ReadBytes(const std::string& path) const override { return disk_.ReadBytes(path); }
  bool WriteNewFile(const std::string& path, const std::string& bytes) override {
    std::string landed = bytes.substr(0, bytes.size() > lost_ ? bytes.size() - lost_ : 0);
    if (changed_ && !landed.empty()) landed[landed.size() / 2] ^= 0x20;
    disk_.WriteNewFile(path, landed);
    return true;
  }
  bool PutInPlace(const std::string& copy, const std::string& file) override { return disk_.PutInPlace(copy, file); }
  bool Remove(const std::string& path) override { return disk_.Remove(path); }
  std::optional<std::vector<std::string>> FilesNamedAfter(const std::string& file) const override {
    return disk_.FilesNamedAfter(file);
  }
  common::SaveStamp NewSaveStamp() override { return disk_.NewSaveStamp(); }

 private:
  FakeDisk& disk_;
  std::size_t lost_;
  bool changed_;
};
TEST(SaveSettingsWhole, AFirstSaveCutAnywhereLeavesBothChoicesOrNeither) {
  // No settings file anywhere, as at the first save of a copy in System32: whatever part of the copy
  // reached the disk, the next start and the next save find the music and the look chosen together, or
  // neither. The parts: every prefix of the copy this version writes in one piece under its own name, and
  // what an earlier version's key-by-key writes into "Tobrelle.ini.new" left at each of its writes.
  const Settings none{{0, 0, ""}, {}};
  const Settings chosen{{1, 4, ""}, {.veils = 6, .trail = 60, .speed = 5, .glow = 10, .trailDetail = 9}};
  const std::string whole = SavedText(chosen.music, chosen.look);
  const std::string ownCopy = common::SaveCopyOf(kBeside, {0x01DA'0000'0000'0000ull, 77});
  struct Cut {
    std::string copy, text;
  };
  std::vector<Cut> cuts;
  for (std::size_t n = 0; n <= whole.size(); ++n) cuts.push_back({ownCopy, whole.substr(0, n)});
  common::testing::IniTextProfile keyByKey;
  for (const auto& entries : {MusicEntries(chosen.music), common::LookEntries(chosen.look)}) {
    for (const common::IniEntry& entry : entries) {
      common::WriteIniValue(keyByKey, entry.section, entry.key, entry.value, "copy");
      cuts.push_back({kBeside + ".new", keyByKey.files["copy"]});
    }
  }
  ASSERT_EQ(keyByKey.files["copy"], whole);
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, "");
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.copy + ": " + testing::PrintToString(cut.text));
    FakeDisk disk;
    disk.folders = {kShellFolder};
    disk.ini.files[cut.copy] = cut.text;
    const Settings read = ReadFromDisk(places, disk);
    if (cut.copy == ownCopy) {
      EXPECT_EQ(read, cut.text == whole ? chosen : none) << "this version's copy: all or nothing";
    } else if (read != none) {
      // An earlier version's copy cut inside its look's later rows reads as a file from before those rows;
      // never the music without the look.
      EXPECT_EQ(read.music, chosen.music);
      EXPECT_EQ(std::tie(read.look.veils, read.look.trail, read.look.speed, read.look.glow),
                std::tie(chosen.look.veils, chosen.look.trail, chosen.look.speed, chosen.look.glow));
    }
    // A save that fails after it has dealt with the copy leaves what the start read.
    ShortWrites nothingLands(disk, std::string::npos, false);
    EXPECT_NE(SaveSettingsWhole({2, 0, "C:\\music\\old.wav"}, {}, kBeside, nothingLands), SaveEnd::Saved);
    EXPECT_EQ(ReadFromDisk(places, disk), read);
    // The next save of other settings puts the copy in place only where it is whole: the file is then the
    // one just saved, and nothing mixed was ever the file.
    disk.clock.time += 5 * kMinute;
    ASSERT_EQ(SaveSettingsWhole({2, 0, "C:\\music\\old.wav"}, {}, kBeside, disk), SaveEnd::Saved);
    EXPECT_EQ(common::SaveCopiesBeside(kBeside, disk), std::vector<std::string>{}) << "a copy long over goes";
  }
}

TEST(SaveSettingsWhole, ACopyThatDoesNotComeBackWholeIsNeverPutInPlace) {
  struct Case {
    const char* what;
    std::size_t lostBytes;
    bool changed = false;
  } const cases[] = {
      {"nothing landed at all", std::string::npos},
      {"cut at a page, inside the look", 60},
      {"the last byte lost", 1},
      {"every byte there, one of them changed", 0, true},
  };
  const MusicSettings music{1, 7, "C:\\music\\new tune.mp3"};
  const common::LookSettings look{.veils = 3, .trail = 90, .speed = 4, .glow = 50};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisk disk;
    disk.folders = {kShellFolder};
    disk.ini.files[kBeside] = SavedText({2, 5, "C:\\music\\old.wav"}, {});
    const auto before = disk.ini.files;
    ShortWrites shortWrites(disk, c.lostBytes, c.changed);
    EXPECT_NE(SaveSettingsWhole(music, look, kBeside, shortWrites), SaveEnd::Saved);
    EXPECT_EQ(disk.ini.files, before);
  }
}

TEST(SaveSettingsWhole, ALeftoverWholeCopyThatCannotBePutInPlaceIsKept) {
  // A save cut short before its rename left its whole copy and no file; the next save cannot put that copy in
  // place: it must stop there, for the copy is the user's only one.
  FakeDisk disk;
  disk.folders = {kShellFolder};
  const std::string leftover = SavedText({1, 7, ""}, {.veils = 2});
  disk.ini.files[kBeside + ".new"] = leftover;
  disk.refusedPlaces.insert(kBeside);
  EXPECT_NE(SaveSettingsWhole({0, 3, ""}, {.veils = 4}, kBeside, disk), SaveEnd::Saved);
  EXPECT_EQ(disk.ini.files, (std::map<std::string, std::string>{{kBeside + ".new", leftover}}));
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, "");
  EXPECT_EQ(ReadFromDisk(places, disk), (Settings{{1, 7, ""}, {.veils = 2}})) << "the next start reads it still";
}

TEST(SaveSettingsWhole, WhenTheCopyCannotBeMadeNothingChanges) {
  CuttingDisk disk;
  disk.disk.ini.files[kBeside] = SavedText({2, 5, "C:\\music\\old.wav"}, {});
  const auto before = disk.disk.ini.files;
  disk.disk.readOnly.insert(kShellFolder);  // the copy beside the file cannot be made
  EXPECT_NE(SaveSettingsWhole({1, 3, ""}, {}, kBeside, disk), SaveEnd::Saved);
  EXPECT_EQ(disk.disk.ini.files, before);
}

TEST(SaveSettingsWhole, OnlyTheOldSettingsLeftAsideAreRemoved) {
  CuttingDisk disk;
  const std::string settings = SavedText({2, 5, "C:\\music\\old.wav"}, {});
  disk.disk.ini.files = {{kBeside, settings},
                         {kShellFolder + "\\rf1.tmp", settings},
                         {kShellFolder + "\\rf2.tmp", "not ours"},
                         {kShellFolder + "\\other.tmp", settings}};
  EXPECT_EQ(SaveSettingsWhole({1, 3, ""}, {}, kBeside, disk), SaveEnd::Saved);
  EXPECT_EQ(disk.disk.ini.files.count(kShellFolder + "\\rf1.tmp"), 0u);
  EXPECT_EQ(disk.disk.ini.files.count(kShellFolder + "\\rf2.tmp"), 1u);
  EXPECT_EQ(disk.disk.ini.files.count(kShellFolder + "\\other.tmp"), 1u);
}

TEST(SettingsFileToRead, AFileThatIsNotWholeIsNeverTakenForTheSettings) {
  const std::string whole = SavedText({1, 7, ""}, {.veils = 2});
  const std::string oldWhole = "[Section]\r\nBGM\x8B\xE6\x95\xAA= 1\r\nBGM\xD8\xCB\xDF\xB0\xC4= 7\r\nBGM\xCC\xA7\xB2\xD9=\r\n";
  const std::string fourLookKeys = "[Look]\r\nVeils=5\r\nTrail=90\r\nSpeed=1.00\r\nGlow=40\r\n";
  const std::string perUserNew = kPerUser + ".new";
  const std::string besideNew = kBeside + ".new";
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::string reads;
  } const cases[] = {
      {"a whole per-user file", {{kPerUser, whole}, {kBeside, whole}}, kPerUser},
      {"an empty per-user file does not shadow the one beside the shell", {{kPerUser, ""}, {kBeside, whole}}, kBeside},
      {"nor one cut at a page inside the look",
       {{kPerUser, whole.substr(0, whole.find("Veils=") + 8)}, {kBeside, whole}}, kBeside},
      {"nor one cut inside its last value", {{kPerUser, whole.substr(0, whole.size() - 3)}, {kBeside, whole}}, kBeside},
      {"nor binary bytes", {{kPerUser, std::string("\0\xFF\xFE[Section]\r\n", 14)}, {kBeside, whole}}, kBeside},
      {"nor UTF-16", {{kPerUser, std::string("\xFF\xFE[\0S\0]\0\r\0\n\0", 12)}, {kBeside, whole}}, kBeside},
      {"nor a line of 1 MB", {{kPerUser, std::string(1 << 20, 'x') + "\r\n"}, {kBeside, whole}}, kBeside},
      {"nor a file whose first [Section] has no keys: the platform reads only that one",
       {{kPerUser, "[Section]\r\n[Other]\r\n" + whole}, {kBeside, whole}}, kBeside},
      {"NUL bytes in a comment leave a file whole", {{kPerUser, std::string("; \0\0\r\n", 6) + whole}, {kBeside, whole}},
       kPerUser},
      {"a file from before the look is whole", {{kPerUser, oldWhole}, {kBeside, whole}}, kPerUser},
      {"so is one from before the trail detail and the frame rate, whose look has four keys",
       {{kPerUser, oldWhole + fourLookKeys}, {kBeside, whole}}, kPerUser},
      {"but not one whose look was cut before its fourth key",
       {{kPerUser, oldWhole + fourLookKeys.substr(0, fourLookKeys.find("Glow="))}, {kBeside, whole}}, kBeside},
      {"no per-user file, its save cut before the rename: the whole copy", {{perUserNew, whole}, {kBeside, whole}},
       perUserNew},
      {"a copy that is not whole is ignored", {{perUserNew, whole.substr(0, 30)}, {kBeside, whole}}, kBeside},
      {"... and so is a whole copy beside a file: its save never finished", {{kBeside, whole}, {besideNew, whole}},
       kBeside},
      {"nothing but a copy beside the shell", {{besideNew, whole}}, besideNew},
      {"nothing whole anywhere: the per-user file as it is", {{kPerUser, ""}, {kBeside, "[Section]\r\n"}}, kPerUser},
      {"nothing at all", {}, kBeside},
  };
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, kAppData);
  for (const Case& c : cases) {
    FakeDisk disk;
    disk.ini.files = c.files;
    EXPECT_EQ(common::SettingsFileToRead(places, disk), c.reads) << c.what;
  }
}

TEST(SettingsFileNotReadable, AFileThatIsThereButCannotBeReadNowIsNamed) {
  const std::string whole = SavedText({1, 7, ""}, {.veils = 2});
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::set<std::string> heldOpen;
    std::optional<std::string> notReadable;
  } const cases[] = {
      {"both read", {{kPerUser, whole}, {kBeside, whole}}, {}, std::nullopt},
      {"no file anywhere", {}, {}, std::nullopt},
      {"the user's own file held open", {{kPerUser, whole}, {kBeside, whole}}, {kPerUser}, kPerUser},
      {"the one beside the shell held open, and no file of the user's", {{kBeside, whole}}, {kBeside}, kBeside},
      {"the one beside the shell held, but the user's own rules", {{kPerUser, whole}, {kBeside, whole}}, {kBeside},
       std::nullopt},
      {"an empty file of the user's gives way to the one beside the shell, held", {{kPerUser, ""}, {kBeside, whole}},
       {kBeside}, kBeside},
      {"a whole copy in the place of the user's file rules", {{kPerUser + ".new", whole}, {kBeside, whole}}, {kBeside},
       std::nullopt},
  };
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, kAppData);
  for (const Case& c : cases) {
    FakeDisk disk;
    disk.ini.files = c.files;
    disk.heldOpen = c.heldOpen;
    EXPECT_EQ(common::SettingsFileNotReadable(places, disk), c.notReadable) << c.what;
  }
}

TEST(SaveSettingsWhereKept, AFileThatCannotBeReadNowIsNeverSavedOverInEitherPlace) {
  // What a dialog opened on unread settings would save: the defaults, which must land nowhere.
  const std::string whole = SavedText({1, 7, ""}, {.veils = 2});
  for (const bool perUserFile : {false, true}) {
    for (const bool besideWritable : {false, true}) {
      SCOPED_TRACE(std::string(perUserFile ? "the user's own file" : "the file beside the shell") +
                   (besideWritable ? " in a folder that can be written" : " in one that cannot"));
      FakeDisk disk;
      disk.folders = {kShellFolder, kAppData, kPerUserFolder};
      if (!besideWritable) disk.readOnly.insert(kShellFolder);
      const std::string& held = perUserFile ? kPerUser : kBeside;
      disk.ini.files[held] = whole;
      disk.heldOpen.insert(held);
      const auto before = disk.ini.files;
      const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, kAppData);
      const SettingsSave save = SaveSettingsWhereKept({}, {}, places, disk);
      EXPECT_FALSE(save.saved);
      EXPECT_EQ(disk.ini.files, before);
    }
  }
}

TEST(SaveSettingsWhereKept, TheWholeCopyOfAPerUserSaveCutShortIsPutInPlaceByTheNextSave) {
  FakeDisk disk;
  disk.folders = {kShellFolder, kAppData, kPerUserFolder};
  disk.readOnly = {kShellFolder};
  disk.ini.files[kPerUser + ".new"] = SavedText({1, 7, ""}, {.veils = 2});
  const common::SettingsPlaces places = common::SettingsPlacesFor(kShellFolder, kAppData);
  const SettingsSave save = SaveSettingsWhereKept({0, 3, ""}, {.veils = 4}, places, disk);
  EXPECT_TRUE(save.saved);
  EXPECT_EQ(save.tried, (std::vector<std::string>{kPerUser}));
  EXPECT_EQ(disk.ini.files.count(kPerUser + ".new"), 0u);
  EXPECT_EQ(disk.ini.files.at(kPerUser), SavedText({0, 3, ""}, {.veils = 4}));
}

}  // namespace
}  // namespace tobrelle::shell
