#include "shell/settings/core/settings_places.h"

#include <optional>
#include <string>
#include <vector>

#include "shell/settings/core/look_settings_file.h"
#include "shell/settings/core/settings_file.h"
#include "shell/settings/core/settings_file_format.h"
#include "shell/settings/core/settings_text.h"

namespace tobrelle::shell {
namespace {

constexpr std::string_view kPerUserFolderName = "Tobrelle";

bool IsWhole(const SettingsFolders& folders, const std::string& file) {
  return IsWholeSettingsText(folders.ReadBytes(file));
}

// A save cut short after its copy was whole and before the copy took the file's place, where there was no
// file yet: the settings that save wrote.
bool OnlyItsCopyIsWhole(const SettingsFolders& folders, const std::string& file) {
  return !folders.FileIsThere(file.c_str()) && IsWhole(folders, SaveCopyOf(file));
}

bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders) {
  if (places.perUserFolder.empty()) return false;
  const std::string file = places.PerUserFile();
  return folders.FileIsThere(file.c_str()) || OnlyItsCopyIsWhole(folders, file);
}

// The private-profile calls, with every key they were given to write, to check the copy for afterwards.
class WrittenKeys final : public PrivateProfile {
 public:
  explicit WrittenKeys(PrivateProfile& profile) : profile_(profile) {}

  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override {
    return profile_.GetString(section, key, defaultValue, buffer, size, file);
  }
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
    written_.push_back({section, key, value});
    return profile_.WriteString(section, key, value, file);
  }
  const std::vector<IniEntry>& written() const { return written_; }

 private:
  PrivateProfile& profile_;
  std::vector<IniEntry> written_;
};

// The settings of a save cut short just before its rename take the file's place: they are what was read.
// Then the copy of the file, holding its bytes; none where there is no file.
bool StartCopy(const std::string& file, const std::string& copy, SettingsFolders& folders) {
  if (!folders.FileIsThere(file.c_str()) && folders.FileIsThere(copy.c_str())) {
    const std::optional<std::string> bytes = folders.ReadBytes(copy);
    if (!bytes) return false;  // what it holds cannot be told now: it stays, for a later save
    if (IsWholeSettingsText(bytes) && !folders.PutInPlace(copy, file)) return false;
  }
  if (!folders.Remove(copy)) return false;
  return !folders.FileIsThere(file.c_str()) || folders.CopyInto(file, copy);
}

// What an earlier version's saves left beside the file: the old settings renamed aside. Anything else of
// that name is not the settings' to remove.
void RemoveLeftAsideCopies(const std::string& file, SettingsFolders& folders) {
  for (const std::string& leftAside : folders.LeftAsideBesides(file)) {
    const std::optional<std::string> text = folders.ReadBytes(leftAside);
    if (text && IniTextValue(*text, kSettingsSection, kSourceKey)) folders.Remove(leftAside);
  }
}

}  // namespace

std::string SaveCopyOf(const std::string& file) { return file + ".new"; }

std::string SettingsPlaces::PerUserFile() const {
  return perUserFolder.empty() ? std::string() : SettingsFilePath(perUserFolder);
}

SettingsPlaces SettingsPlacesFor(std::string_view shellFolder, std::string_view appDataFolder) {
  SettingsPlaces places;
  places.besideShell = SettingsFilePath(shellFolder);
  if (!appDataFolder.empty()) {
    places.perUserFolder = std::string(appDataFolder) + '\\' + std::string(kPerUserFolderName);
  }
  return places;
}

std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders) {
  std::vector<std::string> files;
  if (!places.perUserFolder.empty()) files.push_back(places.PerUserFile());
  files.push_back(places.besideShell);
  for (const std::string& file : files) {
    if (IsWhole(folders, file)) return file;
    if (OnlyItsCopyIsWhole(folders, file)) return SaveCopyOf(file);
  }
  // No whole file anywhere: the one that was there, read for whatever it still holds.
  return PerUserFileIsThere(places, folders) ? places.PerUserFile() : places.besideShell;
}

bool SaveSettingsWhole(const MusicSettings& settings, const visual::LookSettings& look, const std::string& file,
                       PrivateProfile& profile, SettingsFolders& folders) {
  const std::string copy = SaveCopyOf(file);
  if (!StartCopy(file, copy, folders)) return false;
  WrittenKeys keys(profile);
  // The profile calls report success on a full disk: only the bytes read back from the disk tell.
  const bool whole = SaveMusicSettings(settings, copy, keys) && SaveLookSettings(look, copy, keys) &&
                     folders.FlushToDisk(copy) && IniTextHolds(folders.ReadBytes(copy), keys.written());
  if (!whole || !folders.PutInPlace(copy, file)) {
    folders.Remove(copy);
    return false;
  }
  RemoveLeftAsideCopies(file, folders);
  return true;
}

SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const visual::LookSettings& look,
                                   const SettingsPlaces& places, PrivateProfile& profile,
                                   SettingsFolders& folders) {
  SettingsSave save;
  auto tryFile = [&](const std::string& file) {
    save.tried.push_back(file);
    if (!SaveSettingsWhole(settings, look, file, profile, folders)) return false;
    save.saved = true;
    save.file = file;
    return true;
  };
  if (PerUserFileIsThere(places, folders)) {
    tryFile(places.PerUserFile());
    return save;
  }
  if (tryFile(places.besideShell) || places.perUserFolder.empty()) return save;
  // A folder that cannot be made leaves the write to fail, and the message to name the file.
  folders.MakeFolder(places.perUserFolder.c_str());
  tryFile(places.PerUserFile());
  return save;
}

}  // namespace tobrelle::shell
