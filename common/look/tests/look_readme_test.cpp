// The README's table of the look's settings says of each row of the look's table what the row says:
// its name in the look dialog in each language, its access key, its ends and its default, in the order the
// dialog shows them. No text is made from the table, so a row changed or added without its line there fails
// here.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/look/look_fields.h"
#include "common/look/look_text.h"

namespace tobrelle::common {
namespace {

std::string ReadmeText() {
  std::ifstream file(TOBRELLE_README, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the README's settings table, each as its cells without the blanks around them.
std::vector<std::vector<std::string>> SettingsTableRows(const std::string& readme) {
  const std::string header = "| Setting | Japanese | Key | Range | Default | What it is |\n";
  std::vector<std::vector<std::string>> rows;
  std::size_t at = readme.find(header);
  if (at == std::string::npos) return rows;
  at = readme.find('\n', at + header.size()) + 1;  // past the line of dashes
  while (at < readme.size() && readme[at] == '|') {
    const std::size_t end = readme.find('\n', at);
    const std::string line = readme.substr(at, end - at);
    std::vector<std::string> cells;
    for (std::size_t from = 1; from < line.size();) {
      const std::size_t bar = line.find('|', from);
      cells.push_back(Trimmed(line.substr(from, bar - from)));
      from = bar + 1;
    }
    rows.push_back(cells);
    at = end + 1;
  }
  return rows;
}

std::string Utf8(std::wstring_view text) {
  std::string out;
  for (const wchar_t c : text) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// A label without its access key's mark: "Trail &detail" is "Trail detail", "速さ(&S)" is "速さ".
std::string WithoutAccessKey(std::wstring_view label) {
  std::wstring text(label);
  const std::size_t mark = text.find(L'&');
  if (mark == std::wstring::npos) return Utf8(text);
  if (mark > 0 && text[mark - 1] == L'(' && text.size() == mark + 3 && text[mark + 2] == L')') {
    text.erase(mark - 1);
  } else {
    text.erase(mark, 1);
  }
  return Utf8(text);
}

std::string AccessKey(std::wstring_view label) {
  const std::size_t mark = label.find(L'&');
  return mark == std::wstring_view::npos ? "" : std::string("Alt+") + static_cast<char>(std::toupper(label[mark + 1]));
}

// The table writes a multiplier with its "×" before it: "×0.33".
const std::string kTimes = "×";

bool WordEndsAt(const std::string& text, std::size_t at) {
  return at == text.size() || !(std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '.');
}

// Whether the cell starts with the value, as a word of its own.
bool StartsWithValue(const std::string& cell, const std::string& value) {
  const std::size_t from = cell.rfind(kTimes, 0) == 0 ? kTimes.size() : 0;
  return cell.compare(from, value.size(), value) == 0 && WordEndsAt(cell, from + value.size());
}

// Whether the cell holds the value as a word of its own.
bool HoldsValue(const std::string& cell, const std::string& value) {
  for (std::size_t at = cell.find(value); at != std::string::npos; at = cell.find(value, at + 1)) {
    const bool starts = at == 0 || cell[at - 1] == ' ' ||
                        (at >= kTimes.size() && cell.compare(at - kTimes.size(), kTimes.size(), kTimes) == 0);
    if (starts && WordEndsAt(cell, at + value.size())) return true;
  }
  return false;
}

TEST(LookReadme, TheSettingsTableHasARowForEachLookRowWithItsNamesKeyEndsAndDefault) {
  const std::vector<std::vector<std::string>> rows = SettingsTableRows(ReadmeText());
  ASSERT_EQ(rows.size(), kLookFieldCount) << "a row of the README's settings table for each row of kLookFields";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LookField& field = kLookFields[i];
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), 6u) << i;
    EXPECT_EQ(row[0], WithoutAccessKey(field.englishLabel)) << i;
    EXPECT_EQ(row[1], WithoutAccessKey(field.japaneseLabel)) << i;
    EXPECT_EQ(row[2], AccessKey(field.englishLabel)) << i;
    EXPECT_EQ(AccessKey(field.japaneseLabel), AccessKey(field.englishLabel)) << i;
    const std::string low = WriteLookValueShort(field, field.range.low);
    const std::string high = WriteLookValueShort(field, field.range.high);
    const std::string fallback = WriteLookValueShort(field, field.range.fallback);
    EXPECT_TRUE(StartsWithValue(row[3], low)) << row[3] << " starts with " << low;
    EXPECT_TRUE(HoldsValue(row[3], high)) << row[3] << " holds " << high;
    EXPECT_TRUE(StartsWithValue(row[4], fallback)) << row[4] << " starts with " << fallback;
  }
}

}  // namespace
}  // namespace tobrelle::common
