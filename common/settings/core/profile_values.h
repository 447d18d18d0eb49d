#pragma once
// One value of the settings file read or written through the platform's private-profile calls
// (private_profile.h), in the sizes those calls are given: what the music's keys and the look's keys
// are read and written with alike.

#include <string>

#include "common/settings/core/private_profile.h"

namespace tobrelle::common {

// The value of the key, cut to 255 bytes (a cut may fall inside a two-byte character); empty when
// the file, the section or the key is missing.
std::string ReadIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                         const std::string& file);

// Writes one key. Section and key take effect with at most 127 bytes; value and file name are passed
// whole. An empty value writes the key with an empty value; it does not remove the key. True when the
// platform wrote it.
bool WriteIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& file);

}  // namespace tobrelle::common
