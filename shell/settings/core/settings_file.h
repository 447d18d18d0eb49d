#pragma once
// Reading and writing the settings file (settings_file_format.h) through the platform's
// private-profile calls (private_profile.h), and the file test the start-up routine shares.
//
// The shell owns one MusicSettings for the whole process and calls
//   LoadMusicSettings(settings, SettingsFileToRead(places, folders), profile, files)
// once at start-up (not for the preview); the settings dialog saves with SaveSettingsWhereKept.
// Which file that is, beside the shell or the user's own, is settings_places.h's decision.

#include <string>
#include <vector>

#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_text.h"
#include "shell/settings/core/music_settings.h"

namespace tobrelle::shell {

// True when the file can be opened for reading. A path ending in "\" is tested without that one
// character; a "\" that is the second byte of a two-byte character does not count as one.
bool FileExists(const std::string& path, const common::FileAccess& files);

// Fills the record from the settings file: the numbers rounded down and kept only when they fit 16
// bits (otherwise 0), the file path only when FileExists (otherwise empty, and a source of 2 falls
// back to 0). Missing file, section or keys give 0, 0 and empty.
void LoadMusicSettings(MusicSettings& settings, const std::string& settingsFile, common::PrivateProfile& profile,
                       const common::FileAccess& files);

// Writes all three keys, in the file's order, in their stored form (" 2", "-1", the path as it is).
// True when all three were written; a write that fails ends the save there.
// The keys SaveMusicSettings writes, with their values, in its order.
std::vector<common::IniEntry> MusicEntries(const MusicSettings& settings);

bool SaveMusicSettings(const MusicSettings& settings, const std::string& settingsFile, common::PrivateProfile& profile);

}  // namespace tobrelle::shell
