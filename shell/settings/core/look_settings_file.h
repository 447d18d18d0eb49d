#pragma once
// The look of the veils in the settings file (settings_file_format.h), read by the visual program
// and the live preview as well as the shell.

#include <string>

#include "shell/settings/core/private_profile.h"
#include "visual/engine/look_settings.h"

namespace tobrelle::shell {

// The look kept in the file. A missing file, section or key, a value that is not a number in the
// stored form, or one out of its range gives that setting's default: a file from before the look
// could be chosen reads as the defaults, the picture every earlier version drew.
visual::LookSettings LoadLookSettings(const std::string& settingsFile, PrivateProfile& profile);

// Writes the four keys in their stored form; a setting out of range is written as its default.
// True when all four were written; a write that fails ends the save there.
bool SaveLookSettings(const visual::LookSettings& look, const std::string& settingsFile,
                      PrivateProfile& profile);

}  // namespace tobrelle::shell
