// The README's table of the look's settings says of each row of the look's table what the row says:
// its name in the look dialog in each language, its access key, its ends and its default, in the order the
// dialog shows them. No text is made from the table, so a row changed or added without its line there fails
// here.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <regex>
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
      cells.push_back(std::regex_replace(line.substr(from, bar - from), std::regex("^ +| +$"), ""));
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
  std::string text = Utf8(label);
  text = std::regex_replace(text, std::regex("\\(&.\\)$"), "");
  return std::regex_replace(text, std::regex("&"), "");
}

std::string AccessKey(std::wstring_view label) {
  const std::size_t mark = label.find(L'&');
  return mark == std::wstring_view::npos ? "" : std::string("Alt+") + static_cast<char>(std::toupper(label[mark + 1]));
}

std::string EscapedForRegex(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// A value as the table writes it, a multiplier with its "×" before it: "×0.33", "256", "60/s".
std::regex StartsWithValue(const std::string& value) { return std::regex("^(×)?" + EscapedForRegex(value) + "\\b"); }
std::regex HoldsValue(const std::string& value) {
  return std::regex("(^|[ ×])" + EscapedForRegex(value) + "\\b");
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
    EXPECT_TRUE(std::regex_search(row[3], StartsWithValue(low))) << row[3] << " starts with " << low;
    EXPECT_TRUE(std::regex_search(row[3], HoldsValue(high))) << row[3] << " holds " << high;
    EXPECT_TRUE(std::regex_search(row[4], StartsWithValue(fallback))) << row[4] << " starts with " << fallback;
  }
}

}  // namespace
}  // namespace tobrelle::common
