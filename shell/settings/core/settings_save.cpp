#include "shell/settings/core/settings_save.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_text.h"
#include "shell/settings/core/settings_file.h"

namespace tobrelle::shell {
namespace {

// Where there is no file, the settings of the last save cut short just before its rename take the file's
// place: they are what a start reads (common::NewestWholeCopy). Only the copies of saves long over count:
// a save going on beside this one puts its own in place. A copy that cannot be read now stops the save:
// what it holds cannot be told, and it stays for a later one.
bool PutNewestWholeCopyInPlace(const std::string& file, common::SaveStamp now, common::SettingsFolders& folders) {
  if (folders.FileIsThere(file.c_str())) return true;
  const std::optional<std::vector<std::string>> copies = common::SaveCopiesBeside(file, folders);
  if (!copies) return false;  // whether one is there cannot be told now
  for (const std::string& copy : *copies) {
    if (!common::CopyIsStale(file, copy, now)) continue;
    const std::optional<std::string> bytes = folders.ReadBytes(copy);
    if (!bytes) return false;
    if (common::IsWholeCopy(file, copy, bytes)) return folders.PutInPlace(copy, file);
  }
  return true;
}

// The copies of saves long over, cut short or an earlier version's. A copy that will not go stays for a
// later save; a save going on beside this one keeps its own.
void RemoveStaleCopies(const std::string& file, common::SaveStamp now, common::SettingsFolders& folders) {
  for (const std::string& copy : common::SaveCopiesBeside(file, folders).value_or(std::vector<std::string>())) {
    if (common::CopyIsStale(file, copy, now)) folders.Remove(copy);
  }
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

SaveEnd SaveSettingsWhole(const MusicSettings& settings, const common::LookSettings& look, const std::string& file,
                          common::SettingsFolders& folders) {
  const common::SaveStamp stamp = folders.NewSaveStamp();
  if (!PutNewestWholeCopyInPlace(file, stamp, folders)) return SaveEnd::NotSaved;
  const std::optional<std::string> text = SavedText(settings, look, file, folders);
  if (!text) return SaveEnd::NotSaved;
  const std::string copy = common::SaveCopyOf(file, stamp);
  if (!folders.WriteNewFile(copy, *text)) return SaveEnd::NoCopyMade;
  // A disk may report a write done that never landed whole: only the bytes read back tell.
  if (folders.ReadBytes(copy) != text || !folders.PutInPlace(copy, file)) {
    folders.Remove(copy);
    return SaveEnd::NotSaved;
  }
  RemoveStaleCopies(file, stamp, folders);
  RemoveLeftAsideCopies(file, folders);
  return SaveEnd::Saved;
}

SettingsSave SaveSettingsWhereKept(const MusicSettings& settings, const common::LookSettings& look,
                                   const common::SettingsPlaces& places, common::SettingsFolders& folders) {
  SettingsSave save;
  auto tryFile = [&](const std::string& file) {
    save.tried.push_back(file);
    const SaveEnd end = SaveSettingsWhole(settings, look, file, folders);
    if (end == SaveEnd::Saved) {
      save.saved = true;
      save.file = file;
    }
    return end;
  };
  if (common::PerUserFileIsThere(places, folders)) {
    tryFile(places.PerUserFile());
    return save;
  }
  // Only a folder that takes no new file sends the settings to the user's own for good; any other
  // obstacle (the file held open, a folder in its place) passes, and the next Set may go through.
  if (tryFile(places.besideShell) != SaveEnd::NoCopyMade || places.perUserFolder.empty()) return save;
  // A folder that cannot be made leaves the write to fail, and the message to name the file.
  folders.MakeFolder(places.perUserFolder.c_str());
  tryFile(places.PerUserFile());
  return save;
}

}  // namespace tobrelle::shell
