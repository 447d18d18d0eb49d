#pragma once
// The look of the veils in the settings file (settings_file_format.h), read by the visual program
// and the live preview as well as the shell: a key for each row of the look's table, in its section.

#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_text.h"

namespace tobrelle::common {

// The look kept in the file. A missing file, section or key, a value that is not a number in the
// stored form, or one out of its range gives that setting's default: a file from before the look
// could be chosen reads as the defaults, the picture every earlier version drew.
LookSettings LoadLookSettings(const std::string& settingsFile, PrivateProfile& profile);

// Writes every setting's key, in the table's order and in the stored form; a setting out of range is
// written as its default. True when every key was written; a write that fails ends the save there.
// The keys SaveLookSettings writes, with their values, in its order.
std::vector<IniEntry> LookEntries(const LookSettings& look);

bool SaveLookSettings(const LookSettings& look, const std::string& settingsFile, PrivateProfile& profile);

}  // namespace tobrelle::common
