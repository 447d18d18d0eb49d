#include "shell/settings/core/settings_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "shell/settings/core/decimal_number.h"
#include "shell/settings/core/settings_file_format.h"

namespace tobrelle::shell {
namespace {

constexpr std::uint32_t kValueBufferSize = 256;
constexpr std::size_t kNameBufferSize = 128;

// Section and key travel in fixed 128-byte buffers: the name, its NUL, then blanks. A longer name is
// cut so that the buffer always keeps its terminating NUL; the platform reads up to that NUL.
using NameBuffer = std::array<char, kNameBufferSize>;

NameBuffer ToNameBuffer(const std::string& name) {
  NameBuffer buffer;
  buffer.fill(' ');
  const std::size_t length = std::min(std::strlen(name.c_str()), kNameBufferSize - 1);
  std::memcpy(buffer.data(), name.data(), length);
  buffer[length] = '\0';
  return buffer;
}

std::int16_t ReadNumberKey(PrivateProfile& profile, std::string_view key, const std::string& file) {
  const std::string value = ReadIniValue(profile, std::string(kSettingsSection), std::string(key), file);
  // Empty, not a number, or not within 16 bits: the start value.
  return ReadSettingsNumber(value).value_or(0);
}

}  // namespace

std::string ReadIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                         const std::string& file) {
  std::array<char, kValueBufferSize> buffer{};
  profile.GetString(section.c_str(), key.c_str(), "", buffer.data(), kValueBufferSize, file.c_str());
  // Up to the first NUL, and never past the buffer, whatever the call left in it.
  return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

bool WriteIniValue(PrivateProfile& profile, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& file) {
  const NameBuffer sectionBuffer = ToNameBuffer(section);
  const NameBuffer keyBuffer = ToNameBuffer(key);
  return profile.WriteString(sectionBuffer.data(), keyBuffer.data(), value.c_str(), file.c_str());
}

bool FileExists(const std::string& path, const FileAccess& files) {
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

void LoadMusicSettings(MusicSettings& settings, const std::string& settingsFile, PrivateProfile& profile,
                       const FileAccess& files) {
  settings.source = ReadNumberKey(profile, kSourceKey, settingsFile);
  settings.repeatTrack = ReadNumberKey(profile, kRepeatTrackKey, settingsFile);

  settings.filePath = ReadIniValue(profile, std::string(kSettingsSection), std::string(kFilePathKey), settingsFile);
  if (!settings.filePath.empty() && !FileExists(settings.filePath, files)) settings.filePath.clear();
  // An audio CD choice stands without a file; file music does not.
  if (settings.filePath.empty() && settings.source == kMusicFile) settings.source = kNoMusic;
}

bool SaveMusicSettings(const MusicSettings& settings, const std::string& settingsFile, PrivateProfile& profile) {
  const std::string section(kSettingsSection);
  return WriteIniValue(profile, section, std::string(kSourceKey), WriteSettingsNumber(settings.source),
                       settingsFile) &&
         WriteIniValue(profile, section, std::string(kRepeatTrackKey), WriteSettingsNumber(settings.repeatTrack),
                       settingsFile) &&
         WriteIniValue(profile, section, std::string(kFilePathKey), settings.filePath, settingsFile);
}

}  // namespace tobrelle::shell
