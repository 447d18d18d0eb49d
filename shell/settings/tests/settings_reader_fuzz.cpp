// Any bytes as the settings file: the loader must come back with a record that keeps its promises
// (a Source of 2 only with a path, a path only when it could be opened, at most 255 bytes), and that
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

#include "shell/settings/core/decimal_number.h"
#include "shell/settings/core/look_settings_file.h"
#include "shell/settings/core/settings_file.h"
#include "shell/settings/core/settings_file_format.h"
#include "shell/settings/core/settings_text.h"
#include "shell/settings/tests/ini_text_profile.h"

namespace {

using namespace tobrelle::shell;

// Opens whatever the first input byte says: everything, nothing, or paths of even length.
class ChosenFiles final : public FileAccess {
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
  testing::IniTextProfile profile;
  profile.files[file] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);

  const tobrelle::visual::LookSettings look = LoadLookSettings(file, profile);
  Require(tobrelle::visual::WithinRanges(look) == look);
  testing::IniTextProfile lookSaved;
  Require(SaveLookSettings(look, file, lookSaved));
  Require(LoadLookSettings(file, lookSaved) == look);

  // The reader of the bytes on the disk, which decides whether a file is whole, finds what the
  // platform's reader finds, key by key; and a whole file holds every key it needs.
  const std::string& text = profile.files[file];
  const std::pair<std::string_view, std::string_view> keys[] = {
      {kSettingsSection, kSourceKey}, {kSettingsSection, kRepeatTrackKey}, {kSettingsSection, kFilePathKey},
      {kLookSection, kVeilsKey},      {kLookSection, kTrailKey},           {kLookSection, kSpeedKey},
      {kLookSection, kGlowKey}};
  bool allThere = true;
  for (const auto& [section, key] : keys) {
    const std::optional<std::string_view> value = IniTextValue(text, section, key);
    const std::string read = ReadIniValue(profile, std::string(section), std::string(key), file);
    // The platform's value ends at a NUL byte and at 255 bytes.
    const std::string_view expected = value ? value->substr(0, std::min(value->find('\0'), std::size_t{255})) : "";
    Require(read == expected);
    allThere = allThere && value.has_value();
  }
  if (IsWholeSettingsText(text)) {
    Require(IniTextValue(text, kSettingsSection, kSourceKey).has_value());
    Require(text.back() == '\n');
  }
  if (allThere && !text.empty() && text.back() == '\n') Require(IsWholeSettingsText(text));

  MusicSettings settings;
  LoadMusicSettings(settings, file, profile, files);

  Require(settings.Source != kMusicFile || !settings.FilePath.empty());
  Require(settings.FilePath.size() <= 255);
  Require(settings.FilePath.empty() || FileExists(settings.FilePath, files));
  const std::string sourceText = ReadIniValue(profile, std::string(kSettingsSection), std::string(kSourceKey), file);
  const std::int16_t source = ReadSettingsNumber(sourceText).value_or(0);
  Require(settings.Source == source || (source == kMusicFile && settings.Source == kNoMusic));

  if (!SurvivesASave(settings.FilePath)) return 0;
  testing::IniTextProfile saved;
  SaveMusicSettings(settings, file, saved);
  MusicSettings reloaded;
  LoadMusicSettings(reloaded, file, saved, files);
  Require(reloaded == settings);
  return 0;
}
