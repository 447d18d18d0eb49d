/*
 * Builds the two candidate paths of the settings file from folder names alone, then chooses
 * between them by asking SettingsFolders. An empty perUserFolder stands for "no such place"
 * throughout.
 */
#include "common/settings/core/settings_places.h"

#include "common/settings/core/settings_file_format.h"

namespace tobrelle::common {
namespace {

constexpr std::string_view kPerUserFolderName = "Tobrelle";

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

bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders) {
  // The empty test comes first, so the disk is not asked about an empty path.
  return !places.perUserFolder.empty() && folders.FileIsThere(places.PerUserFile().c_str());
}

// Asked anew at each call, so the answer changes once the per-user file has been made.
std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders) {
  return PerUserFileIsThere(places, folders) ? places.PerUserFile() : places.besideShell;
}

}  // namespace tobrelle::common
