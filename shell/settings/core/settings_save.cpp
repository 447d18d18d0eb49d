/*
 * Saves both groups of settings through a working copy and picks the place to save them in.
 * SaveSettingsWhereKept chooses the candidate files and hands each to SaveSettingsWhole, which
 * reports success only once the written copy stands as the file.
 */
#include "shell/settings/core/settings_save.h"

#include "common/settings/core/look_settings_file.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::shell {

bool SaveSettingsWhole(const MusicSettings& settings, const common::LookSettings& look, const std::string& file,
                       common::PrivateProfile& profile, common::SettingsFolders& folders) {
  const std::string copy = folders.CopyForSaving(file);
  if (copy.empty()) return false;
  // The order matters: the copy takes the file's place only after both groups are written. When
  // CopyForSaving returned the file itself, there is nothing to move.
  if (SaveMusicSettings(settings, copy, profile) && common::SaveLookSettings(look, copy, profile) &&
      (copy == file || folders.PutInPlace(copy, file))) {
    return true;
  }
  // Only a separate copy may be discarded; otherwise this would hand over the settings file
  // itself.
  if (copy != file) folders.Discard(copy);
  return false;
}

SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const common::LookSettings& look,
                                   const common::SettingsPlaces& places, common::PrivateProfile& profile,
                                   common::SettingsFolders& folders) {
  SettingsSave save;
  auto tryFile = [&](const std::string& file) {
    // Noted before the attempt, so a failed place is listed too.
    save.tried.push_back(file);
    if (!SaveSettingsWhole(settings, look, file, profile, folders)) return false;
    save.saved = true;
    save.file = file;
    return true;
  };
  // With a per-user file there is no second try beside the shell, even when this save fails.
  if (common::PerUserFileIsThere(places, folders)) {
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
