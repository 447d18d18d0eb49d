#include "shell/settings/core/settings_places.h"

#include "shell/settings/core/look_settings_file.h"
#include "shell/settings/core/settings_file.h"
#include "shell/settings/core/settings_file_format.h"

namespace tobrelle::shell {
namespace {

constexpr std::string_view kPerUserFolderName = "Tobrelle";

bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders) {
  return !places.perUserFolder.empty() && folders.FileIsThere(places.PerUserFile().c_str());
}

}  // namespace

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
  return PerUserFileIsThere(places, folders) ? places.PerUserFile() : places.besideShell;
}

bool SaveSettingsWhole(const MusicSettings& settings, const visual::LookSettings& look, const std::string& file,
                       PrivateProfile& profile, SettingsFolders& folders) {
  const std::string copy = folders.CopyForSaving(file);
  if (copy.empty()) return false;
  if (SaveMusicSettings(settings, copy, profile) && SaveLookSettings(look, copy, profile) &&
      (copy == file || folders.PutInPlace(copy, file))) {
    return true;
  }
  if (copy != file) folders.Discard(copy);
  return false;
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
