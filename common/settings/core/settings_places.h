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

#include "common/settings/core/private_profile.h"

namespace tobrelle::common {

struct SettingsPlaces {
  std::string besideShell;    // the shell's folder followed by "\Tobrelle.ini"
  std::string perUserFolder;  // "%APPDATA%\Tobrelle"; empty when the user's folder cannot be named

  // "<perUserFolder>\Tobrelle.ini"; empty when there is no per-user folder.
  std::string PerUserFile() const;
};

// appDataFolder: the user's roaming application-data folder without a trailing "\", or empty.
SettingsPlaces SettingsPlacesFor(std::string_view shellFolder, std::string_view appDataFolder);

// The copy a save writes beside the file before it takes the file's place: "<file>.new".
std::string SaveCopyOf(const std::string& file);

// True when the file is not there but its copy is, holding every key a save writes (IsWholeSaveCopy,
// settings_text.h): a save cut short after its copy was whole and before the copy took the file's place.
// Those are the settings that save wrote.
bool OnlyItsCopyIsWhole(const std::string& file, const SettingsFolders& folders);

// True once the user has a per-user settings file (or the whole copy of one): it is then the one to read
// and to save.
bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders);

// The file that the music and the look are read from: the per-user file once it is there, otherwise the
// one beside the shell. A file that is not whole (IsWholeSettingsText: empty, or cut by a crash or a full
// disk) gives way to one that is; where a file is not there, the whole copy a save cut short left is read
// in its place. A copy that is not whole is never read (the next save removes it).
std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders);

}  // namespace tobrelle::common
