#include "shell/settings/core/settings_file.h"

#include "common/settings/core/profile_values.h"
#include "common/settings/core/settings_file_format.h"
#include "shell/settings/core/settings_number.h"

namespace tobrelle::shell {
namespace {

std::int16_t ReadNumberKey(common::PrivateProfile& profile, std::string_view key, const std::string& file) {
  const std::string value = common::ReadIniValue(profile, std::string(common::kSettingsSection), std::string(key), file);
  // Empty, not a number, or not within 16 bits: the start value.
  return ReadSettingsNumber(value).value_or(0);
}

}  // namespace

bool FileExists(const std::string& path, const common::FileAccess& files) {
  // Find where the last character starts: walking from the front is the only way to tell a
  // trailing "\" from the second byte of a two-byte character such as "表" (95 5C).
  std::size_t lastStart = 0;
  for (std::size_t i = 0; i < path.size();) {
    lastStart = i;
    const bool twoBytes = files.IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size();
    i += twoBytes ? 2 : 1;
  }
  std::string tested = path;
  if (!path.empty() && lastStart == path.size() - 1 && path.back() == '\\') tested.pop_back();
  return files.CanOpenForReading(tested.c_str());
}

void LoadMusicSettings(MusicSettings& settings, const std::string& settingsFile, common::PrivateProfile& profile,
                       const common::FileAccess& files) {
  settings.source = ReadNumberKey(profile, common::kSourceKey, settingsFile);
  settings.repeatTrack = ReadNumberKey(profile, common::kRepeatTrackKey, settingsFile);

  settings.filePath = common::ReadIniValue(profile, std::string(common::kSettingsSection), std::string(common::kFilePathKey), settingsFile);
  if (!settings.filePath.empty() && !FileExists(settings.filePath, files)) settings.filePath.clear();
  // An audio CD choice stands without a file; file music does not.
  if (settings.filePath.empty() && settings.source == kMusicFile) settings.source = kNoMusic;
}

std::vector<common::IniEntry> MusicEntries(const MusicSettings& settings) {
  const std::string section(common::kSettingsSection);
  return {{section, std::string(common::kSourceKey), WriteSettingsNumber(settings.source)},
          {section, std::string(common::kRepeatTrackKey), WriteSettingsNumber(settings.repeatTrack)},
          {section, std::string(common::kFilePathKey), settings.filePath}};
}

bool SaveMusicSettings(const MusicSettings& settings, const std::string& settingsFile, common::PrivateProfile& profile) {
  for (const common::IniEntry& entry : MusicEntries(settings)) {
    if (!common::WriteIniValue(profile, entry.section, entry.key, entry.value, settingsFile)) return false;
  }
  return true;
}

}  // namespace tobrelle::shell
