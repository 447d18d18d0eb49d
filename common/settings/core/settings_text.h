#pragma once
// The settings file's bytes as they lie on the disk, read the way the platform's private-profile reader
// reads them: "[section]" and "key=value" lines, names matched without regard to ASCII case, blanks and
// tabs around names and values dropped, one pair of matching quotes around a value dropped, the first of
// several equal sections or keys wins. What a save checks before its copy takes the file's place, and what
// tells a whole file from one a crash or a full disk cut short.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobrelle::common {

// The value of the key in the section; none when the section or the key is not there.
std::optional<std::string_view> IniTextValue(std::string_view text, std::string_view section, std::string_view key);

bool IniTextHasSection(std::string_view text, std::string_view section);

// A value as the reader gives it back: without blanks around it and one pair of matching quotes.
std::string_view IniValueAsRead(std::string_view value);

struct IniEntry {
  std::string section, key, value;
};

// True when every entry is in the text with its value as the reader gives it back; false for no text.
bool IniTextHolds(const std::optional<std::string>& text, const std::vector<IniEntry>& entries);

// True when the text is a settings file a save left whole: its last line ends with a line break, the
// music's three keys are there, and every key of the look's first settings wherever the file has a look at
// all (a file written before the look could be chosen has none, one written before a later setting lacks
// its key). An empty file, or one cut inside a line or before its last
// key, is not; nor is no text.
bool IsWholeSettingsText(const std::optional<std::string>& text);

}  // namespace tobrelle::common
