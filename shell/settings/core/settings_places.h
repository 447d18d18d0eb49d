#pragma once
// Where the settings file is kept. Beside the shell, as always; but a shell in a folder its user cannot
// write (a copy put into System32 or Program Files by hand, a folder installed for everyone, a read-only
// share) keeps them for that user in a file of the same name and format in "%APPDATA%\Tobrelle".
//
// Once that per-user file exists it is the user's settings file, for reading and for saving, whatever the
// folder beside the shell allows: a save beside the shell would otherwise never be read again. Until then
// the file beside the shell is read (an administrator's defaults where it cannot be written) and a save
// tries it first, so that a shell in a folder that can be written goes on exactly as it always did.

#include <string>
#include <string_view>
#include <vector>

#include "shell/settings/core/music_settings.h"
#include "shell/settings/core/private_profile.h"
#include "visual/engine/look_settings.h"

namespace tobrelle::shell {

struct SettingsPlaces {
  std::string besideShell;    // the shell's folder followed by "\Tobrelle.ini"
  std::string perUserFolder;  // "%APPDATA%\Tobrelle"; empty when the user's folder cannot be named

  // "<perUserFolder>\Tobrelle.ini"; empty when there is no per-user folder.
  std::string PerUserFile() const;
};

// appDataFolder: the user's roaming application-data folder without a trailing "\", or empty.
SettingsPlaces SettingsPlacesFor(std::string_view shellFolder, std::string_view appDataFolder);

// The file that LoadMusicSettings and LoadLookSettings read: the per-user file once it is there, otherwise the one beside the
// shell.
std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders);

struct SettingsSave {
  bool saved = false;
  std::string file;                // where the settings now are, when saved
  std::vector<std::string> tried;  // every file a save was tried in, in order, the one that took included
};

// Saves the music and the look into `file` whole or not at all, in one save: into the folders' copy of
// it, the three music keys and then the four of the look, and the copy then takes the file's place; a key
// that cannot be written, or a copy that cannot take the file's place, leaves the file as it was and the
// copy removed. The file's bytes afterwards are those a save into the file itself leaves.
bool SaveSettingsWhole(const MusicSettings& settings, const visual::LookSettings& look, const std::string& file,
                       PrivateProfile& profile, SettingsFolders& folders);

// Saves the music and the look together into the file that the next start reads: the per-user file once it
// is there; otherwise beside the shell, and where that cannot be written, into the per-user file (making its
// folder). A place counts as written only when the platform reports every key written and the file
// replaced; a place that fails keeps its file as it was (SaveSettingsWhole).
SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const visual::LookSettings& look,
                                   const SettingsPlaces& places, PrivateProfile& profile,
                                   SettingsFolders& folders);

}  // namespace tobrelle::shell
