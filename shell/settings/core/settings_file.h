#pragma once
// Reading and writing the settings file (settings_file_format.h) through the platform's
// private-profile calls (private_profile.h), and the file test the start-up routine shares.
//
// The shell owns one MusicSettings for the whole process and calls
//   LoadMusicSettings(settings, SettingsFileToRead(places, folders), profile, files)
// once at start-up (not for the preview); the settings dialog saves with SaveSettingsWhereKept.
// Which file that is, beside the shell or the user's own, is settings_places.h's decision.

#include <string>

#include "shell/settings/core/music_settings.h"
#include "shell/settings/core/private_profile.h"

namespace tobrelle::shell {

// The value of the key, cut to 255 bytes (a cut may fall inside a two-byte character); empty when
// the file, the section or the key is missing.
std::string ReadIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                         const std::string& file);

// Writes one key. Section and key take effect with at most 127 bytes; value and file name are passed
// whole. An empty value writes the key with an empty value; it does not remove the key. True when the
// platform wrote it.
bool WriteIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& file);

// True when the file can be opened for reading. A path ending in "\" is tested without that one
// character; a "\" that is the second byte of a two-byte character does not count as one.
bool FileExists(const std::string& path, const FileAccess& files);

// Fills the record from the settings file: the numbers rounded down and kept only when they fit 16
// bits (otherwise 0), the file path only when FileExists (otherwise empty, and a source of 2 falls
// back to 0). Missing file, section or keys give 0, 0 and empty.
void LoadMusicSettings(MusicSettings& settings, const std::string& settingsFile, PrivateProfile& profile,
                       const FileAccess& files);

// Writes all three keys, in the file's order, in their stored form (" 2", "-1", the path as it is).
// True when all three were written; a write that fails ends the save there.
bool SaveMusicSettings(const MusicSettings& settings, const std::string& settingsFile, PrivateProfile& profile);

}  // namespace tobrelle::shell
