#include "shell/settings/core/settings_save.h"

#include <optional>
#include <string>
#include <vector>

#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_text.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::shell {
namespace {

// The private-profile calls, with every key they were given to write, to check the copy for afterwards.
class WrittenKeys final : public common::PrivateProfile {
 public:
  explicit WrittenKeys(common::PrivateProfile& profile) : profile_(profile) {}

  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override {
    return profile_.GetString(section, key, defaultValue, buffer, size, file);
  }
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
    written_.push_back({section, key, value});
    return profile_.WriteString(section, key, value, file);
  }
  const std::vector<common::IniEntry>& written() const { return written_; }

 private:
  common::PrivateProfile& profile_;
  std::vector<common::IniEntry> written_;
};

// The settings of a save cut short just before its rename take the file's place: they are what was read.
// Then the copy of the file, holding its bytes; none where there is no file.
bool StartCopy(const std::string& file, const std::string& copy, common::SettingsFolders& folders) {
  if (!folders.FileIsThere(file.c_str()) && folders.FileIsThere(copy.c_str())) {
    const std::optional<std::string> bytes = folders.ReadBytes(copy);
    if (!bytes) return false;  // what it holds cannot be told now: it stays, for a later save
    if (common::IsWholeSettingsText(bytes) && !folders.PutInPlace(copy, file)) return false;
  }
  if (!folders.Remove(copy)) return false;
  return !folders.FileIsThere(file.c_str()) || folders.CopyInto(file, copy);
}

// What an earlier version's saves left beside the file: the old settings renamed aside. Anything else of
// that name is not the settings' to remove.
void RemoveLeftAsideCopies(const std::string& file, common::SettingsFolders& folders) {
  for (const std::string& leftAside : folders.LeftAsideBesides(file)) {
    const std::optional<std::string> text = folders.ReadBytes(leftAside);
    if (text && common::IniTextValue(*text, common::kSettingsSection, common::kSourceKey)) folders.Remove(leftAside);
  }
}

}  // namespace

bool SaveSettingsWhole(const MusicSettings& settings, const common::LookSettings& look, const std::string& file,
                       common::PrivateProfile& profile, common::SettingsFolders& folders) {
  const std::string copy = common::SaveCopyOf(file);
  if (!StartCopy(file, copy, folders)) return false;
  WrittenKeys keys(profile);
  // The profile calls report success on a full disk: only the bytes read back from the disk tell.
  const bool whole = SaveMusicSettings(settings, copy, keys) && common::SaveLookSettings(look, copy, keys) &&
                     folders.FlushToDisk(copy) && common::IniTextHolds(folders.ReadBytes(copy), keys.written());
  if (!whole || !folders.PutInPlace(copy, file)) {
    folders.Remove(copy);
    return false;
  }
  RemoveLeftAsideCopies(file, folders);
  return true;
}

SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const common::LookSettings& look,
                                   const common::SettingsPlaces& places, common::PrivateProfile& profile,
                                   common::SettingsFolders& folders) {
  SettingsSave save;
  auto tryFile = [&](const std::string& file) {
    save.tried.push_back(file);
    if (!SaveSettingsWhole(settings, look, file, profile, folders)) return false;
    save.saved = true;
    save.file = file;
    return true;
  };
  if (common::PerUserFileIsThere(places, folders)) {
    tryFile(places.PerUserFile());
    return save;
  }
  if (tryFile(places.besideShell) || places.perUserFolder.empty()) return save;
  // A folder that cannot be made leaves the write to fail, and the message to name the file.
  folders.MakeFolder(places.perUserFolder.c_str());
  tryFile(places.PerUserFile());
  return save;
}

}  // namespace tobrelle::shell
