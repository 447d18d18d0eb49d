/*
 * Keeps settings files as text in a map from path to bytes, so that reads, writes and renames can
 * be played through in memory. The profile's reads and writes go through IniTextValue and
 * WithIniValue, the same text rules the settings code uses. The disk lays folders, read-only
 * folders and held files over that same map, so a key written through the profile calls is seen at
 * once by ReadBytes, and a copy put in place by the next GetString. Refused changes return false
 * and leave the map alone.
 */
#include "common/settings/tests/ini_text_profile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/settings/core/settings_text.h"
#include "common/text/plain_text.h"

namespace tobrelle::common::testing {

std::uint32_t IniTextProfile::GetString(const char* section, const char* key, const char* defaultValue,
                                        char* buffer, std::uint32_t size, const char* file) {
  // Recorded before the size check and the lookup, so a read with no buffer or no file counts as a
  // call too.
  calls.push_back({section, key, defaultValue, file, size, false});
  if (size == 0) return 0;
  std::string_view value = defaultValue;
  const auto text = files.find(file);
  // The default stands in only when the section or key is absent; a key with an empty value gives
  // the empty value.
  if (text != files.end()) value = IniTextValue(text->second, section, key).value_or(value);
  // One byte is kept for the NUL: "12345" read into a buffer of 4 gives "123" and returns 3.
  const std::size_t length = std::min<std::size_t>(value.size(), size - 1);
  if (length > 0) std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<std::uint32_t>(length);
}

bool IniTextProfile::WriteString(const char* section, const char* key, const char* value, const char* file) {
  calls.push_back({section, key, value, file, 0, true});
  if (refuseWrites) return false;
  // Indexing makes an empty text for a file not there yet, so the first write creates the file; a
  // refused write has returned before this.
  files[file] = WithIniValue(files[file], section, key, value);
  return true;
}

bool FakeFiles::IsLeadByte(unsigned char byte) const {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool FakeFiles::CanOpenForReading(const char* path) const {
  opened.emplace_back(path);
  return readable.count(path) != 0;
}

namespace {
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

std::uint32_t FakeDisk::GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  std::uint32_t size, const char* file) {
  // The platform's reader takes a file it cannot open for no file.
  if (heldOpen.count(file)) return ini.GetString(section, key, defaultValue, buffer, size, "");
  return ini.GetString(section, key, defaultValue, buffer, size, file);
}

bool FakeDisk::CanChange(const std::string& path) const {
  const std::string folder = FolderOf(path);
  // The last test on the path itself refuses a file name that a folder already has.
  return folders.count(folder) != 0 && readOnly.count(folder) == 0 && heldOpen.count(path) == 0 &&
         folders.count(path) == 0;
}

bool FakeDisk::WriteString(const char* section, const char* key, const char* value, const char* file) {
  if (!CanChange(file)) {
    // The profile's own WriteString is not reached here, so the refused write is recorded by hand;
    // either way a write leaves one entry.
    ini.calls.push_back({section, key, value, file, 0, true});
    return false;
  }
  return ini.WriteString(section, key, value, file);
}

bool FakeDisk::FileIsThere(const char* path) const { return ini.files.count(path) != 0; }

bool FakeDisk::MakeFolder(const char* path) {
  if (folders.count(path)) return true;
  const std::string parent = FolderOf(path);
  // Makes one level only: a missing parent fails, so folders must be made from the outside in.
  if (!folders.count(parent) || readOnly.count(parent)) return false;
  folders.insert(path);
  return true;
}

std::optional<std::string> FakeDisk::ReadBytes(const std::string& path) const {
  const auto file = ini.files.find(path);
  if (file == ini.files.end() || heldOpen.count(path)) return std::nullopt;
  return file->second;
}

bool FakeDisk::WriteNewFile(const std::string& path, const std::string& bytes) {
  if (!CanChange(path) || ini.files.count(path)) return false;
  ini.files[path] = bytes;
  return true;
}

bool FakeDisk::PutInPlace(const std::string& copy, const std::string& file) {
  if (!CanChange(file) || refusedPlaces.count(file) || heldOpen.count(copy) || !ini.files.count(copy)) return false;
  ini.files[file] = ini.files[copy];
  ini.files.erase(copy);
  return true;
}

bool FakeDisk::Remove(const std::string& path) {
  // A file already gone counts as removed, even in a folder that cannot be written.
  if (!ini.files.count(path)) return true;
  if (!CanChange(path)) return false;
  ini.files.erase(path);
  return true;
}

std::optional<std::vector<std::string>> FakeDisk::FilesNamedAfter(const std::string& file) const {
  std::vector<std::string> found;
  for (const auto& [path, text] : ini.files) {
    // At least one character must follow the dot, and no further backslash: for "a.ini", "a.ini.1"
    // is found, but "a.ini." and "a.ini.d\b" are not.
    if (path.size() > file.size() + 1 && SameIgnoringAsciiCase(std::string_view(path).substr(0, file.size() + 1), file + ".") &&
        path.find('\\', file.size()) == std::string::npos) {
      found.push_back(path);
    }
  }
  return found;
}

SaveStamp FakeDisk::NewSaveStamp() {
  // Ticks before it returns, so no two stamps from one disk are equal.
  ++clock.time;
  return clock;
}

std::vector<std::string> FakeDisk::LeftAsideBesides(const std::string& file) const {
  std::vector<std::string> found;
  const std::string folder = FolderOf(file) + "\\";
  for (const auto& [path, text] : ini.files) {
    const std::string name = path.substr(0, folder.size()) == folder ? path.substr(folder.size()) : "";
    // Six is the length of "rf" and ".tmp" together; it also keeps size() - 4 from wrapping below
    // zero on a short or empty name.
    if (name.find('\\') == std::string::npos && name.size() >= 6 && name.compare(0, 2, "rf") == 0 &&
        name.compare(name.size() - 4, 4, ".tmp") == 0) {
      found.push_back(path);
    }
  }
  return found;
}

}  // namespace tobrelle::common::testing
