#include "shell/settings/core/settings_save.h"

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_text.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::shell {
namespace {

// The settings of a save cut short just before its rename take the file's place: they are what was read.
// A copy of any other shape is removed.
bool StartCopy(const std::string& file, const std::string& copy, common::SettingsFolders& folders) {
  if (!folders.FileIsThere(file.c_str()) && folders.FileIsThere(copy.c_str())) {
    const std::optional<std::string> bytes = folders.ReadBytes(copy);
    if (!bytes) return false;  // what it holds cannot be told now: it stays, for a later save
    if (common::IsWholeSaveCopy(bytes)) return folders.PutInPlace(copy, file);
  }
  return folders.Remove(copy);
}

// The file's text as the platform's writer leaves it once every key is written: the file's own bytes
// with the keys written in, or the keys alone where there is no file. None when the file is there but
// cannot be read now: a save from nothing would write defaults over what it holds.
std::optional<std::string> SavedText(const MusicSettings& settings, const common::LookSettings& look,
                                     const std::string& file, const common::SettingsFolders& folders) {
  std::string text;
  if (folders.FileIsThere(file.c_str())) {
    std::optional<std::string> bytes = folders.ReadBytes(file);
    if (!bytes) return std::nullopt;
    text = std::move(*bytes);
  }
  for (const auto& entries : {MusicEntries(settings), common::LookEntries(look)}) {
    for (const common::IniEntry& entry : entries) text = common::WithIniValue(text, entry.section, entry.key, entry.value);
  }
  return text;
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
                       common::SettingsFolders& folders) {
  const std::string copy = common::SaveCopyOf(file);
  if (!StartCopy(file, copy, folders)) return false;
  const std::optional<std::string> text = SavedText(settings, look, file, folders);
  if (!text || !folders.WriteNewFile(copy, *text)) return false;
  // A disk may report a write done that never landed whole: only the bytes read back tell.
  if (folders.ReadBytes(copy) != text || !folders.PutInPlace(copy, file)) {
    folders.Remove(copy);
    return false;
  }
  RemoveLeftAsideCopies(file, folders);
  return true;
}

SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const common::LookSettings& look,
                                   const common::SettingsPlaces& places, common::SettingsFolders& folders) {
  SettingsSave save;
  auto tryFile = [&](const std::string& file) {
    save.tried.push_back(file);
    if (!SaveSettingsWhole(settings, look, file, folders)) return false;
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
