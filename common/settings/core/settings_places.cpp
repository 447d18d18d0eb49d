/*
 * Decides which settings file is read and judges the copies that saves leave beside it. The
 * per-user file is tried first, then the one beside the shell, and the newest whole copy may stand
 * in for a file that is missing. SaveCopyOf puts a save's time and process into the copy's name
 * and StampOf parses them back for order and age, so the two must change together. Nothing here
 * writes or deletes: SettingsFolders is asked only for bytes, presence and listings.
 */
#include "common/settings/core/settings_places.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_text.h"
#include "common/text/plain_text.h"

namespace tobrelle::common {
namespace {

constexpr std::string_view kPerUserFolderName = "Tobrelle";
constexpr std::string_view kCopyEnd = ".new";
// A minute in the clock's 100-nanosecond ticks.
constexpr std::uint64_t kMinute = 60ull * 10'000'000ull;

// Upper-case hexadecimal digits, as SaveCopyOf writes them, at most 16.
std::optional<std::uint64_t> HexNumber(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    // Cannot overflow with 16 digits or fewer, at four bits each. "1F" gives 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// The stamp in a copy's name, "<file>.<16 hex>-<8 hex>.new"; none for another name.
std::optional<SaveStamp> StampOf(const std::string& file, const std::string& copy) {
  constexpr std::size_t kStampSize = 16 + 1 + 8;
  // The folder lists names as they lie on the disk, in whatever case they were made.
  const std::string_view name(copy);
  // The exact length is tested first because the cuts below rely on it: for "Tobrelle.ini" a
  // stamped name has 12 + 1 + 25 + 4 = 42 characters, which keeps stamp[16] and the substr calls
  // in range.
  if (name.size() != file.size() + 1 + kStampSize + kCopyEnd.size() ||
      !SameIgnoringAsciiCase(name.substr(0, file.size()), file) || name[file.size()] != '.' ||
      !SameIgnoringAsciiCase(name.substr(name.size() - kCopyEnd.size()), kCopyEnd)) {
    return std::nullopt;
  }
  const std::string_view stamp = std::string_view(copy).substr(file.size() + 1, kStampSize);
  const std::optional<std::uint64_t> time = HexNumber(stamp.substr(0, 16));
  const std::optional<std::uint64_t> process = HexNumber(stamp.substr(17));
  if (stamp[16] != '-' || !time || !process) return std::nullopt;
  return SaveStamp{*time, static_cast<std::uint32_t>(*process)};
}

bool IsWhole(const SettingsFolders& folders, const std::string& file) {
  return IsWholeSettingsText(folders.ReadBytes(file));
}

}  // namespace

std::string SaveCopyOf(const std::string& file, SaveStamp stamp) {
  // Has room for the dot, 16 digits, the dash, 8 digits and the NUL, 27 bytes. Zero padding keeps
  // the fixed length StampOf insists on: process 4660 is written as 00001234.
  char name[32];
  std::snprintf(name, sizeof name, ".%016llX-%08lX", static_cast<unsigned long long>(stamp.time),
                static_cast<unsigned long>(stamp.process));
  return file + name + std::string(kCopyEnd);
}

std::optional<std::vector<std::string>> SaveCopiesBeside(const std::string& file, const SettingsFolders& folders) {
  const std::optional<std::vector<std::string>> files = folders.FilesNamedAfter(file);
  if (!files) return std::nullopt;
  std::vector<std::pair<SaveStamp, std::string>> copies;
  const std::string earlierVersions = file + std::string(kCopyEnd);
  for (const std::string& name : *files) {
    if (const std::optional<SaveStamp> stamp = StampOf(file, name)) {
      copies.emplace_back(*stamp, name);
    } else if (SameIgnoringAsciiCase(name, earlierVersions)) {
      copies.emplace_back(SaveStamp{}, name);  // older than any stamped copy
    }
  }
  // Descending by time, with process and then name settling ties, so the result does not depend on
  // the order in which the folder was listed.
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.time, a.first.process, a.second) > std::tie(b.first.time, b.first.process, b.second);
  });
  std::vector<std::string> names;
  for (auto& copy : copies) names.push_back(std::move(copy.second));
  return names;
}

bool IsWholeCopy(const std::string& file, const std::string& copy, const std::optional<std::string>& bytes) {
  return StampOf(file, copy) ? IsWholeSaveCopy(bytes) : IsWholeEarlierSaveCopy(bytes);
}

bool CopyIsStale(const std::string& file, const std::string& copy, SaveStamp now) {
  const std::optional<SaveStamp> stamp = StampOf(file, copy);
  if (!stamp) return true;
  // The smaller is taken from the larger because the ticks are unsigned: a stamp 5 seconds ahead
  // of now would otherwise wrap round to a huge age. A difference of exactly 600,000,000 ticks is
  // not yet stale.
  return (stamp->time > now.time ? stamp->time - now.time : now.time - stamp->time) > kMinute;
}

std::optional<std::string> NewestWholeCopy(const std::string& file, const SettingsFolders& folders) {
  if (folders.FileIsThere(file.c_str())) return std::nullopt;
  // A folder that cannot be listed counts as one without copies. The list is newest first, so the
  // first whole copy ends the search.
  for (const std::string& copy : SaveCopiesBeside(file, folders).value_or(std::vector<std::string>())) {
    if (IsWholeCopy(file, copy, folders.ReadBytes(copy))) return copy;
  }
  return std::nullopt;
}

std::string SettingsPlaces::PerUserFile() const {
  return perUserFolder.empty() ? std::string() : SettingsFilePath(perUserFolder);
}

SettingsPlaces SettingsPlacesFor(std::string_view shellFolder, std::string_view appDataFolder) {
  SettingsPlaces places;
  places.besideShell = SettingsFilePath(shellFolder);
  if (!appDataFolder.empty()) {
    places.perUserFolder = std::string(appDataFolder) + '\\' + std::string(kPerUserFolderName);
  }
  return places;
}

bool PerUserFileIsThere(const SettingsPlaces& places, const SettingsFolders& folders) {
  if (places.perUserFolder.empty()) return false;
  const std::string file = places.PerUserFile();
  return folders.FileIsThere(file.c_str()) || NewestWholeCopy(file, folders).has_value();
}

std::string SettingsFileToRead(const SettingsPlaces& places, const SettingsFolders& folders) {
  std::vector<std::string> files;
  if (!places.perUserFolder.empty()) files.push_back(places.PerUserFile());
  files.push_back(places.besideShell);
  for (const std::string& file : files) {
    if (IsWhole(folders, file)) return file;
    // Finds something only when the file itself is missing. A file that is there but not whole
    // passes the turn to the next place, even with whole copies beside it.
    if (const std::optional<std::string> copy = NewestWholeCopy(file, folders)) return *copy;
  }
  // No whole file anywhere: the one that was there, read for whatever it still holds.
  return PerUserFileIsThere(places, folders) ? places.PerUserFile() : places.besideShell;
}

std::optional<std::string> SettingsFileNotReadable(const SettingsPlaces& places, const SettingsFolders& folders) {
  std::vector<std::string> files;
  if (!places.perUserFolder.empty()) files.push_back(places.PerUserFile());
  files.push_back(places.besideShell);
  // Goes through the places in SettingsFileToRead's order and ends at the first that settles the
  // question: with a whole per-user file, a locked file beside the shell is not reported.
  for (const std::string& file : files) {
    if (!folders.FileIsThere(file.c_str())) {
      if (NewestWholeCopy(file, folders)) return std::nullopt;
      continue;
    }
    const std::optional<std::string> bytes = folders.ReadBytes(file);
    if (!bytes) return file;
    // A file that can be read but is not whole is no obstacle, so the search moves on to the next
    // place, as a read does.
    if (IsWholeSettingsText(bytes)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tobrelle::common
