/*
 * Reads and edits INI text in memory and judges whether a settings text was written to its end.
 * WithIniValue finds its place through SplitLines and Find, which keep offsets for the edit, while
 * IniTextValue and IniTextHasSection scan with ForEachLine and stop early. Both ways must keep the
 * same rules: names compare without regard to ASCII case, blanks around them are dropped, and the
 * first matching section and key win. The wholeness checks build on these lookups and ask whether
 * keys are present, not whether their values make sense.
 */
#include "common/settings/core/settings_text.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/look/look_fields.h"
#include "common/settings/core/settings_file_format.h"
#include "common/text/plain_text.h"

namespace tobrelle::common {
namespace {

// Calls `line` for every line of the text without its line break; stops when it returns false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit line) {
  // Text that ends in a line break gives no empty line after it, since the loop stops once nothing
  // is left.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view content = text.substr(0, end);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    if (!line(content)) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  // A header without "]" takes the rest of the line as its name. In "[Look]" the bracket is at 5,
  // so 4 characters from position 1 are kept; whatever follows the bracket is ignored.
  return TrimBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The offsets and the view refer to the text that was split, so neither may be relied on after
// that text is edited.
struct Line {
  std::size_t begin = 0, end = 0;  // the line without its line break
  std::string_view text;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::size_t contentEnd = end;
    if (contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
    lines.push_back({begin, contentEnd, text.substr(begin, contentEnd - begin)});
    begin = next;
  }
  return lines;
}

struct Found {
  std::optional<std::size_t> sectionLine;  // the section's header line
  std::optional<std::size_t> keyLine;      // the key's line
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
    // Blank lines count too, so a new key goes below them, just ahead of the next header.
    found.lastLineOfSection = i;
    // Without "=" the whole line is the name, so a bare key is found as well and gets replaced by
    // a full entry.
    const std::string_view name = TrimBlanks(lines[i].text.substr(0, lines[i].text.find('=')));
    if (!found.keyLine && !name.empty() && SameIgnoringAsciiCase(name, key)) found.keyLine = i;
  }
  return found;
}

}  // namespace

std::string WithIniValue(std::string text, std::string_view section, std::string_view key, std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const Found found = Find(lines, section, key);
  const std::string entry = std::string(key) + "=" + std::string(value);
  if (found.keyLine) {
    const Line& line = lines[*found.keyLine];
    // Replaces the line's content only, so its own line break stays as it was.
    text.replace(line.begin, line.end - line.begin, entry);
  } else if (found.sectionLine) {
    // Goes in ahead of the last line's own break, which then ends the new entry: "A=1\r\n" becomes
    // "A=1\r\nB=2\r\n".
    text.insert(lines[found.lastLineOfSection].end, "\r\n" + entry);
  } else {
    // An unfinished last line is closed first; otherwise the header would be joined to it and not
    // be recognised.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text.append("[").append(section).append("]\r\n").append(entry).append("\r\n");
  }
  return text;
}

std::string_view IniValueAsRead(std::string_view value) {
  value = TrimBlanks(value);
  // One matching pair of quotes is taken off and blanks inside it stay. The size test keeps a lone
  // quote from counting as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<std::string_view> IniTextValue(std::string_view text, std::string_view section, std::string_view key) {
  std::optional<std::string_view> found;
  bool inSection = false;
  bool sectionSeen = false;
  ForEachLine(text, [&](std::string_view line) {
    if (const auto name = SectionName(line)) {
      if (inSection) return false;  // the first section of that name wins
      inSection = !sectionSeen && SameIgnoringAsciiCase(*name, section);
      sectionSeen = sectionSeen || inSection;
      return true;
    }
    if (!inSection) return true;
    // A line without "=" is a key without a value.
    const std::size_t equals = line.find('=');
    const std::string_view name = TrimBlanks(line.substr(0, equals));
    if (name.empty() || !SameIgnoringAsciiCase(name, key)) return true;
    // A key with nothing after "=", or with no "=" at all, still yields an empty value rather than
    // none, so the wholeness checks count it as present. The view points into the caller's text.
    found = equals == std::string_view::npos ? std::string_view() : IniValueAsRead(line.substr(equals + 1));
    return false;
  });
  return found;
}

bool IniTextHasSection(std::string_view text, std::string_view section) {
  bool found = false;
  ForEachLine(text, [&](std::string_view line) {
    const auto name = SectionName(line);
    found = name && SameIgnoringAsciiCase(*name, section);
    return !found;
  });
  return found;
}

bool IsWholeSettingsText(const std::optional<std::string>& text) {
  // A last line without its break may be a value cut short, which the key checks would accept, so
  // it is refused here.
  if (!text || text->empty() || text->back() != '\n') return false;
  constexpr std::array kMusicKeys{kSourceKey, kRepeatTrackKey, kFilePathKey};
  const auto there = [&](std::string_view section, std::string_view key) {
    return IniTextValue(*text, section, key).has_value();
  };
  // Without the look's section the music keys alone decide. With it, the first
  // kFirstLookFieldCount rows are required, and rows after those may be missing.
  return std::all_of(kMusicKeys.begin(), kMusicKeys.end(),
                     [&](std::string_view key) { return there(kSettingsSection, key); }) &&
         (!IniTextHasSection(*text, kLookSection) ||
          std::all_of(std::begin(kLookFields), std::begin(kLookFields) + kFirstLookFieldCount,
                      [&](const LookField& field) { return there(kLookSection, field.fileKey); }));
}

bool IsWholeEarlierSaveCopy(const std::optional<std::string>& text) {
  // The plain check accepts a text without the look's section, so a copy cut just before that
  // section would pass if it were not asked for here.
  return IsWholeSettingsText(text) && IniTextHasSection(*text, kLookSection);
}

bool IsWholeSaveCopy(const std::optional<std::string>& text) {
  // Rows past kFirstLookFieldCount must be there too, so a copy cut after the earlier rows is
  // turned down. The plain check goes first because it also rules out an absent text before it is
  // dereferenced.
  return IsWholeSettingsText(text) && std::all_of(std::begin(kLookFields), std::end(kLookFields), [&](const LookField& field) {
           return IniTextValue(*text, kLookSection, field.fileKey).has_value();
         });
}

}  // namespace tobrelle::common
