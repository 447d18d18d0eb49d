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
// shell. A file that is not whole (IsWholeSettingsText: empty, or cut by a crash or a full disk) gives way
// to one that is; where a file is not there, the whole copy a save cut short left is read in its place. A
// copy that is not whole is never read (the next save removes it).
std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders);

struct SettingsSave {
  bool saved = false;
  std::string file;                // where the settings now are, when saved
  std::vector<std::string> tried;  // every file a save was tried in, in order, the one that took included
};

// The copy a save writes beside the file: "<file>.new".
std::string SaveCopyOf(const std::string& file);

// Saves the music and the look into `file` whole or not at all. The file's bytes are copied beside it
// (SaveCopyOf), the three music keys and then the four of the look are written into the copy, which is
// flushed to the disk and read back: only when it holds every key with its value does it take the file's
// place, in one rename, so that at every moment the file is the old one or the new one, whole. Any step
// that fails leaves the file as it was and the copy removed. A whole copy where there is no file (a save
// cut short just before its rename) first takes the file's place; the old files an earlier version's
// replacing left aside are removed after the save. The file's bytes afterwards are those a save into the
// file itself leaves.
bool SaveSettingsWhole(const MusicSettings& settings, const visual::LookSettings& look, const std::string& file,
                       PrivateProfile& profile, SettingsFolders& folders);

// Saves the music and the look together into the file that the next start reads: the per-user file once it
// (or its whole copy) is there; otherwise beside the shell, and where that cannot be written, into the per-user file (making its
// folder). A place counts as written only when the platform reports every key written and the file
// replaced; a place that fails keeps its file as it was (SaveSettingsWhole).
SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const visual::LookSettings& look,
                                   const SettingsPlaces& places, PrivateProfile& profile,
                                   SettingsFolders& folders);

}  // namespace tobrelle::shell
