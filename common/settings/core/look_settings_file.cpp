/*
 * Carries the look between its struct and the settings file by walking kLookFields in both
 * directions, so a row of that table decides the key, the text form and the range for loading and
 * saving alike. Each key goes through its own profile call, and nothing joins those calls into one
 * step.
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

std::vector<IniEntry> LookEntries(const LookSettings& look) {
  const LookSettings kept = WithinRanges(look);
  std::vector<IniEntry> entries;
  for (const LookField& field : kLookFields) {
    entries.push_back({std::string(kLookSection), std::string(field.fileKey), WriteLookValue(field, kept.*field.member)});
  }
  return entries;
}

bool SaveLookSettings(const LookSettings& look, const std::string& settingsFile, PrivateProfile& profile) {
  for (const IniEntry& entry : LookEntries(look)) {
    // Rows before the failing one are already written, so after a false result the file can hold
    // new and old values together.
    if (!WriteIniValue(profile, entry.section, entry.key, entry.value, settingsFile)) return false;
  }
  return true;
}

}  // namespace tobrelle::common
