/*
 * Holds a manual page's troff source against common::kLookFields by searching its text. The
 * synopsis and the paragraph on values out of range are cut out once; then each field with a
 * command-line option is looked up in both, and its own entry is matched by regular expression for
 * its range and default. A missing section or entry ends the check at once, while a wrong text is
 * reported and the loop goes on.
 */
#include "visual/linux_program/tests/look_manual_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "common/look/look_fields.h"
#include "common/look/look_text.h"

namespace tobrelle::visual {
namespace {

using common::LookField;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string EscapedForRegex(const std::string& text) {
  // The replacement is a backslash and the matched character, so the dot in a value such as 0.5
  // matches only a dot.
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

}  // namespace

void ExpectManualPageGivesTheLook(const std::string& path) {
  const std::string page = ReadFile(path);
  // A file that could not be opened reads as an empty string, and fails here.
  ASSERT_NE(page.find(".SH SYNOPSIS"), std::string::npos) << path << " was read";
  const std::string synopsis = page.substr(0, page.find(".SH DESCRIPTION"));
  const std::size_t outOfRange = page.find("\n.PP\nA value of ");
  ASSERT_NE(outOfRange, std::string::npos) << "the page says what a value out of range does";
  // The 5 steps over "\n.PP\n"; a search from outOfRange itself would find that same macro and
  // leave the text empty.
  const std::string outOfRangeText = page.substr(outOfRange, page.find("\n.", outOfRange + 5) - outOfRange);
  for (const LookField& field : common::kLookFields) {
    if (!field.onCommandLine) continue;
    // As the page writes an option: every dash a minus sign (\-trail\-detail).
    const std::string option = std::regex_replace(std::string(field.option), std::regex("-"), "\\-");
    const std::string valueName(field.valueName);
    EXPECT_NE(synopsis.find("[\\-" + option + " \\fI" + valueName + "\\fP]"), std::string::npos) << option;
    EXPECT_NE(outOfRangeText.find("\\fB\\-" + option + "\\fP"), std::string::npos) << option;

    const std::string heading = ".BI \\-" + option + " \" " + valueName + "\"\n";
    const std::size_t at = page.find(heading);
    ASSERT_NE(at, std::string::npos) << option << " has an entry";
    const std::size_t start = at + heading.size();
    std::string entry = page.substr(start, page.find("\n.", start) - start);
    // A phrase the page wraps over two source lines must still match the single spaces of the
    // patterns below.
    for (char& c : entry) {
      if (c == '\n') c = ' ';
    }
    const std::string low = EscapedForRegex(common::WriteLookValueShort(field, field.range.low));
    const std::string high = EscapedForRegex(common::WriteLookValueShort(field, field.range.high));
    const std::string fallback = EscapedForRegex(common::WriteLookValueShort(field, field.range.fallback));
    // A choice (a power of two's few values) names every value ("256, 512, 1024 or 2048"), a range its
    // ends ("1 to 6").
    const bool choice = field.textForm == common::LookTextForm::PowerOfTwo;
    const std::string range =
        choice ? EscapedForRegex(common::WriteLookRange(field)) : low + "( \\([^)]*\\))? to " + high;
    // The characters required on either side keep "1 to 6" from matching inside "11 to 6" or "1 to
    // 60".
    EXPECT_TRUE(std::regex_search(entry, std::regex("(^|[ ,])" + range + "[ ,;]"))) << option << ": " << entry;
    EXPECT_TRUE(std::regex_search(entry, std::regex("the default is " + fallback + "[.;]"))) << option << ": " << entry;
  }
}

}  // namespace tobrelle::visual
