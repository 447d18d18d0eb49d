#include "common/settings/core/settings_places.h"

#include <vector>

#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_text.h"

namespace tobrelle::common {
namespace {

constexpr std::string_view kPerUserFolderName = "Tobrelle";

bool IsWhole(const SettingsFolders& folders, const std::string& file) {
  return IsWholeSettingsText(folders.ReadBytes(file));
}

}  // namespace

std::string SaveCopyOf(const std::string& file) { return file + ".new"; }

bool OnlyItsCopyIsWhole(const std::string& file, const SettingsFolders& folders) {
  return !folders.FileIsThere(file.c_str()) && IsWholeSaveCopy(folders.ReadBytes(SaveCopyOf(file)));
}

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

bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders) {
  if (places.perUserFolder.empty()) return false;
  const std::string file = places.PerUserFile();
  return folders.FileIsThere(file.c_str()) || OnlyItsCopyIsWhole(file, folders);
}

std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders) {
  std::vector<std::string> files;
  if (!places.perUserFolder.empty()) files.push_back(places.PerUserFile());
  files.push_back(places.besideShell);
  for (const std::string& file : files) {
    if (IsWhole(folders, file)) return file;
    if (OnlyItsCopyIsWhole(file, folders)) return SaveCopyOf(file);
  }
  // No whole file anywhere: the one that was there, read for whatever it still holds.
  return PerUserFileIsThere(places, folders) ? places.PerUserFile() : places.besideShell;
}

}  // namespace tobrelle::common
