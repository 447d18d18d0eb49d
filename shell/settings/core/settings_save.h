#pragma once
// Saving the music and the look together, whole or not at all, into the place the next start reads
// (common/settings/core/settings_places.h decides which places there are and which one is read).

#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_places.h"
#include "shell/settings/core/music_settings.h"

namespace tobrelle::shell {

struct SettingsSave {
  bool saved = false;
  std::string file;                // where the settings now are, when saved
  std::vector<std::string> tried;  // every file a save was tried in, in order, the one that took included
};

// Saves the music and the look into `file` whole or not at all, in one save: into the folders' copy of
// it, the three music keys and then the look's, and the copy then takes the file's place; a key
// that cannot be written, or a copy that cannot take the file's place, leaves the file as it was and the
// copy removed. The file's bytes afterwards are those a save into the file itself leaves.
bool SaveSettingsWhole(const MusicSettings& settings, const common::LookSettings& look, const std::string& file,
                       common::PrivateProfile& profile, common::SettingsFolders& folders);

// Saves the music and the look together into the file that the next start reads: the per-user file once it
// is there; otherwise beside the shell, and where that cannot be written, into the per-user file (making its
// folder). A place counts as written only when the platform reports every key written and the file
// replaced; a place that fails keeps its file as it was (SaveSettingsWhole).
SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const common::LookSettings& look,
                                   const common::SettingsPlaces& places, common::PrivateProfile& profile,
                                   common::SettingsFolders& folders);

}  // namespace tobrelle::shell
