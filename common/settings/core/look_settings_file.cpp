/*
 * Carries a LookSettings to and from the settings file by walking kLookFields in both directions.
 * Each row supplies the key, the text conversion and the member, so a row added to the table is
 * loaded and saved with no change here.
 */
#include "common/settings/core/look_settings_file.h"

#include <optional>

#include "common/look/look_fields.h"
#include "common/look/look_text.h"
#include "common/settings/core/profile_values.h"
#include "common/settings/core/settings_file_format.h"

namespace tobrelle::common {

LookSettings LoadLookSettings(const std::string& settingsFile, PrivateProfile& profile) {
  LookSettings look;
  for (const LookField& field : kLookFields) {
    const std::string text = ReadIniValue(profile, std::string(kLookSection), std::string(field.fileKey), settingsFile);
    const std::optional<std::int32_t> value = ReadLookValue(field, text);
    look.*field.member = value ? field.range.Or(*value) : field.range.fallback;
  }
  return look;
}

bool SaveLookSettings(const LookSettings& look, const std::string& settingsFile, PrivateProfile& profile) {
  // Brought into range before the first write, since WriteLookValue is handed the member as it
  // stands.
  const LookSettings kept = WithinRanges(look);
  const std::string section(kLookSection);
  for (const LookField& field : kLookFields) {
    if (!WriteIniValue(profile, section, std::string(field.fileKey), WriteLookValue(field, kept.*field.member),
                       settingsFile)) {
      // Keys written before the failure stay in the file.
      return false;
    }
  }
  return true;
}

}  // namespace tobrelle::common
