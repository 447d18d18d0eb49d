// Any bytes as the settings file: the loader must come back with a record that keeps its promises
// (a source of 2 only with a path, a path only when it could be opened, at most 255 bytes), and that
// record must survive being saved and loaded again. The look read from the same bytes is inside its
// ranges, whatever they held, and survives a save as well.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/look/look_fields.h"
#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/profile_values.h"
#include "common/look/look_fields.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_text.h"
#include "common/settings/tests/ini_text_profile.h"
#include "shell/settings/core/settings_number.h"
#include "shell/settings/core/settings_file.h"

namespace {

using namespace tobrelle::shell;
namespace common = tobrelle::common;

// Opens whatever the first input byte says: everything, nothing, or paths of even length.
class ChosenFiles final : public common::FileAccess {
 public:
  explicit ChosenFiles(std::uint8_t rule) : rule_(rule) {}
  bool IsLeadByte(unsigned char byte) const override {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
  bool CanOpenForReading(const char* path) const override {
    switch (rule_ % 3) {
      case 0: return true;
      case 1: return false;
      default: return std::strlen(path) % 2 == 0;
    }
  }

 private:
  std::uint8_t rule_;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// The platform drops one pair of quotes around a value and the blanks around it, so a path that
// needed either (it can only have come from inside quotes) cannot come back as it went.
bool SurvivesASave(const std::string& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (!value.empty() && (blank(value.front()) || blank(value.back()))) return false;
  return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ChosenFiles files(data[0]);
  const std::string file = "Z:\\saver\\Tobrelle.ini";
  common::testing::IniTextProfile profile;
  profile.files[file] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);

  const tobrelle::common::LookSettings look = common::LoadLookSettings(file, profile);
  Require(tobrelle::common::WithinRanges(look) == look);
  common::testing::IniTextProfile lookSaved;
  Require(common::SaveLookSettings(look, file, lookSaved));
  Require(common::LoadLookSettings(file, lookSaved) == look);

  // The reader of the bytes on the disk, which decides whether a file is whole, finds what the
  // platform's reader finds, key by key; and a whole file holds every key it needs.
  const std::string& text = profile.files[file];
  std::vector<std::pair<std::string_view, std::string_view>> keys = {
      {common::kSettingsSection, common::kSourceKey},
      {common::kSettingsSection, common::kRepeatTrackKey},
      {common::kSettingsSection, common::kFilePathKey}};
  for (const common::LookField& field : common::kLookFields) keys.emplace_back(common::kLookSection, field.fileKey);
  bool allThere = true;
  for (const auto& [section, key] : keys) {
    const std::optional<std::string_view> value = common::IniTextValue(text, section, key);
    const std::string read = common::ReadIniValue(profile, std::string(section), std::string(key), file);
    // The platform's value ends at a NUL byte and at 255 bytes.
    const std::string_view expected = value ? value->substr(0, std::min(value->find('\0'), std::size_t{255})) : "";
    Require(read == expected);
    allThere = allThere && value.has_value();
  }
  if (common::IsWholeSettingsText(text)) {
    Require(common::IniTextValue(text, common::kSettingsSection, common::kSourceKey).has_value());
    Require(text.back() == '\n');
  }
  if (allThere && !text.empty() && text.back() == '\n') Require(common::IsWholeSettingsText(text));

  MusicSettings settings;
  LoadMusicSettings(settings, file, profile, files);

  Require(settings.source != kMusicFile || !settings.filePath.empty());
  Require(settings.filePath.size() <= 255);
  Require(settings.filePath.empty() || FileExists(settings.filePath, files));
  const std::string sourceText = common::ReadIniValue(profile, std::string(common::kSettingsSection), std::string(common::kSourceKey), file);
  const std::int16_t source = ReadSettingsNumber(sourceText).value_or(0);
  Require(settings.source == source || (source == kMusicFile && settings.source == kNoMusic));

  if (!SurvivesASave(settings.filePath)) return 0;
  common::testing::IniTextProfile saved;
  SaveMusicSettings(settings, file, saved);
  MusicSettings reloaded;
  LoadMusicSettings(reloaded, file, saved, files);
  Require(reloaded == settings);
  return 0;
}
