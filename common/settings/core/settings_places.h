#pragma once
// Where the settings file is kept. Beside the shell; but a shell in a folder its user cannot
// write (a copy put into System32 or Program Files by hand, a folder installed for everyone, a read-only
// share) keeps them for that user in a file of the same name and format in "%APPDATA%\Tobrelle".
//
// Once that per-user file exists it is the user's settings file, for reading and for saving, whatever the
// folder beside the shell allows: a save beside the shell would otherwise never be read again. Until then
// the file beside the shell is read (an administrator's defaults where it cannot be written) and a save
// tries it first, so that a shell in a folder that can be written keeps its settings beside itself alone. Only
// a folder that takes no new file sends a save to the per-user file; an obstacle of the moment (the file
// held open by another program, a folder in its place) fails that one save instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The copy a save writes beside the file before it takes the file's place, a name of that save's own:
// "<file>.<time, 16 hexadecimal digits>-<process, 8>.new", so that two saves at once never meet in one
// copy, and the names sort as the saves began.
std::string SaveCopyOf(const std::string& file, SaveStamp stamp);

// The copies saves left beside the file, newest first: those of SaveCopyOf's form by their stamps, then
// "<file>.new", the one name every save of an earlier version used. None where the folder cannot be listed.
std::optional<std::vector<std::string>> SaveCopiesBeside(const std::string& file, const SettingsFolders& folders);

// True when the copy's bytes are a copy its writer left whole: IsWholeSaveCopy for this version's
// (settings_text.h), IsWholeEarlierSaveCopy for "<file>.new".
bool IsWholeCopy(const std::string& file, const std::string& copy, const std::optional<std::string>& bytes);

// True when the copy belongs to no save that may still be going on: an earlier version's, or one whose
// stamp is more than a minute from `now` (a save takes a moment; a clock set back a while ago).
bool CopyIsStale(const std::string& file, const std::string& copy, SaveStamp now);

// Where the file is not there: the newest of its copies that holds every key its writer wrote
// (IsWholeCopy), a save cut short after its copy was whole and before the copy took
// the file's place. Those are the settings the last such save wrote. None where the file is there, or no
// copy is whole; a copy that cannot be read now counts as not whole.
std::optional<std::string> NewestWholeCopy(const std::string& file, const SettingsFolders& folders);

// True once the user has a per-user settings file (or the whole copy of one): it is then the one to read
// and to save.
bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders);

// The file that the music and the look are read from: the per-user file once it is there, otherwise the
// one beside the shell. A file that is not whole (IsWholeSettingsText: empty, or cut by a crash or a full
// disk) gives way to one that is; where a file is not there, the newest whole copy a save cut short left
// is read in its place (NewestWholeCopy). A copy that is not whole is never read.
std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders);

// The settings file a start would read the settings from, or stop at, that is there but cannot be read
// now: held open by another program that shares it with no one, or shut to the user for a moment. The
// platform's reader takes such a file for none, and the defaults for the settings, which a save would then
// write over the user's own. None when the settings can be read, or there are none.
std::optional<std::string> SettingsFileNotReadable(const SettingsPlaces& places, const SettingsFolders& folders);

}  // namespace tobrelle::common
