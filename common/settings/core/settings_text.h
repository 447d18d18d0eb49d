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


// The text as the platform's private-profile writer leaves it when it writes the key into the section: the
// first line of that key in the first section of that name takes "key=value" in its place; a key not there
// goes after the section's last line; a section not there goes at the end, after a line break if the text
// lacks one. New lines end in CR LF; every other byte stays as it was.
std::string WithIniValue(std::string text, std::string_view section, std::string_view key, std::string_view value);

// True when the text is a settings file a save left whole: its last line ends with a line break, the
// music's three keys are there, and the keys of the first look's rows (kFirstLookFieldCount) wherever the
// file has a look at all (a file written before the look could be chosen has none; one written before a
// later row was added lacks that row's key). An empty file, or one cut inside a line or before its last
// key, is not; nor is no text.
bool IsWholeSettingsText(const std::optional<std::string>& text);

// True when the text is a copy a save of this version wrote whole: whole as above, and with every key such
// a save writes, the music's and every row's of the look. A copy cut before its look, or before a later
// row, is not, though a settings file of that shape from an earlier version is.
bool IsWholeSaveCopy(const std::optional<std::string>& text);

// True when the text is a copy an earlier version's save may have left whole: whole as a settings file,
// and with a look, whose first rows it holds. Those saves wrote the music's keys first and the look after:
// a copy cut between the two, which holds no look, is not.
bool IsWholeEarlierSaveCopy(const std::optional<std::string>& text);

}  // namespace tobrelle::common
