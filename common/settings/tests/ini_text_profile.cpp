#include "common/settings/tests/ini_text_profile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/settings/core/settings_text.h"
#include "common/text/plain_text.h"

namespace tobrelle::common::testing {
namespace {

struct Line {
  std::size_t begin = 0, end = 0;  // the line without its line break
  std::string_view text;
};

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    std::size_t contentEnd = end;
    if (contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
    lines.push_back({begin, contentEnd, std::string_view(text).substr(begin, contentEnd - begin)});
    begin = next;
  }
  return lines;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  return TrimBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct Found {
  std::optional<std::size_t> sectionLine;  // index of the section's header line
  std::optional<std::size_t> keyLine;      // index of the key's line
  std::size_t lastLineOfSection = 0;
};

Found Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Found found;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i].text)) {
      if (inSection) break;  // the first section of that name wins
      inSection = SameIgnoringAsciiCase(*name, section);
      if (inSection) found.sectionLine = found.lastLineOfSection = i;
      continue;
    }
    if (!inSection) continue;
    found.lastLineOfSection = i;
    const std::size_t equals = lines[i].text.find('=');
    const std::string_view name = TrimBlanks(lines[i].text.substr(0, equals));
    if (!found.keyLine && !name.empty() && SameIgnoringAsciiCase(name, key)) found.keyLine = i;
  }
  return found;
}

std::string_view ValueOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return IniValueAsRead(line.substr(equals + 1));
}

}  // namespace

std::uint32_t IniTextProfile::GetString(const char* section, const char* key, const char* defaultValue,
                                        char* buffer, std::uint32_t size, const char* file) {
  calls.push_back({section, key, defaultValue, file, size, false});
  if (size == 0) return 0;
  std::string_view value = defaultValue;
  const auto text = files.find(file);
  if (text != files.end()) {
    const auto lines = SplitLines(text->second);
    const Found found = Find(lines, section, key);
    if (found.keyLine) value = ValueOf(lines[*found.keyLine].text);
  }
  const std::size_t length = std::min<std::size_t>(value.size(), size - 1);
  if (length > 0) std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<std::uint32_t>(length);
}

bool IniTextProfile::WriteString(const char* section, const char* key, const char* value, const char* file) {
  calls.push_back({section, key, value, file, 0, true});
  if (refuseWrites) return false;
  std::string& text = files[file];
  const auto lines = SplitLines(text);
  const Found found = Find(lines, section, key);
  const std::string entry = std::string(key) + "=" + value;
  if (found.keyLine) {
    const Line& line = lines[*found.keyLine];
    text.replace(line.begin, line.end - line.begin, entry);
  } else if (found.sectionLine) {
    const Line& last = lines[found.lastLineOfSection];
    text.insert(last.end, std::string("\r\n").append(entry));
  } else {
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text.append("[").append(section).append("]\r\n").append(entry).append("\r\n");
  }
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
  return ini.GetString(section, key, defaultValue, buffer, size, file);
}

bool FakeDisk::CanChange(const std::string& path) const {
  const std::string folder = FolderOf(path);
  return folders.count(folder) != 0 && readOnly.count(folder) == 0;
}

bool FakeDisk::WriteString(const char* section, const char* key, const char* value, const char* file) {
  if (!CanChange(file)) {
    ini.calls.push_back({section, key, value, file, 0, true});
    return false;
  }
  return ini.WriteString(section, key, value, file);
}

bool FakeDisk::FileIsThere(const char* path) const { return ini.files.count(path) != 0; }

bool FakeDisk::MakeFolder(const char* path) {
  if (folders.count(path)) return true;
  const std::string parent = FolderOf(path);
  if (!folders.count(parent) || readOnly.count(parent)) return false;
  folders.insert(path);
  return true;
}

std::optional<std::string> FakeDisk::ReadBytes(const std::string& path) const {
  const auto file = ini.files.find(path);
  if (file == ini.files.end()) return std::nullopt;
  return file->second;
}

bool FakeDisk::CopyInto(const std::string& file, const std::string& copy) {
  if (!CanChange(copy) || !ini.files.count(file) || ini.files.count(copy)) return false;
  ini.files[copy] = ini.files[file];
  return true;
}

bool FakeDisk::FlushToDisk(const std::string& file) { return ini.files.count(file) != 0; }

bool FakeDisk::PutInPlace(const std::string& copy, const std::string& file) {
  if (!CanChange(file) || refusedPlaces.count(file) || !ini.files.count(copy)) return false;
  ini.files[file] = ini.files[copy];
  ini.files.erase(copy);
  return true;
}

bool FakeDisk::Remove(const std::string& path) {
  if (!ini.files.count(path)) return true;
  if (!CanChange(path)) return false;
  ini.files.erase(path);
  return true;
}

std::vector<std::string> FakeDisk::LeftAsideBesides(const std::string& file) const {
  std::vector<std::string> found;
  const std::string folder = FolderOf(file) + "\\";
  for (const auto& [path, text] : ini.files) {
    const std::string name = path.substr(0, folder.size()) == folder ? path.substr(folder.size()) : "";
    if (name.find('\\') == std::string::npos && name.size() >= 6 && name.compare(0, 2, "rf") == 0 &&
        name.compare(name.size() - 4, 4, ".tmp") == 0) {
      found.push_back(path);
    }
  }
  return found;
}

}  // namespace tobrelle::common::testing
