// The display mode's settings description (tobrelle.xml, which the daemon's settings program builds its
// sliders and choices from), its manual page and tobrelle-wayland's say of each look option what the look's table
// says: its option, its ends and its default, written as the option takes them. No file is made from
// the table, so a row changed or added without them fails here. A row that is no option (a setting of
// the Windows programs alone) has no place in them.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/look/look_fields.h"
#include "common/look/look_text.h"

namespace tobrelle::visual {
namespace {

using common::kLookFields;
using common::LookField;

std::string ReadFile(const std::string& name, const char* folder = TOBRELLE_DISPLAY_MODE_DIR) {
  std::ifstream file(std::string(folder) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The value of `attribute="..."` within an element's text; empty when it has none.
std::string Attribute(const std::string& element, const std::string& attribute) {
  std::smatch match;
  const std::regex pattern("\\s" + attribute + "=\"([^\"]*)\"");
  return std::regex_search(element, match, pattern) ? match[1].str() : std::string();
}

std::vector<LookField> OptionRows() {
  std::vector<LookField> rows;
  for (const LookField& field : kLookFields) {
    if (field.onCommandLine) rows.push_back(field);
  }
  return rows;
}

std::string EscapedForRegex(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// A setting of a few values (a power of two's) is a choice among them there, every other a slider.
bool IsAChoice(const LookField& field) { return field.textForm == common::LookTextForm::PowerOfTwo; }

TEST(LookDescription, TheSettingsDescriptionHasASliderOrAChoiceForEachRowWithItsEndsAndDefault) {
  const std::string xml = ReadFile("tobrelle.xml");
  ASSERT_NE(xml.find("<screensaver"), std::string::npos) << "tobrelle.xml was read";
  // The look's controls in the order they stand: a <number> element, or a whole <select> with its options.
  std::vector<std::string> controls;
  const std::regex control("<number\\s[^>]*>|<select\\s[^>]*>[\\s\\S]*?</select>");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), control); it != std::sregex_iterator(); ++it) {
    const std::string element = it->str();
    if (Attribute(element, "id") != "delay") controls.push_back(element);
  }
  const std::vector<LookField> rows = OptionRows();
  ASSERT_EQ(controls.size(), rows.size()) << "one control besides the frame rate's for each look option";
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const LookField& field = rows[i];
    const std::string& element = controls[i];
    const std::string option(field.option);
    EXPECT_EQ(Attribute(element, "id"), option) << i;
    if (!IsAChoice(field)) {
      EXPECT_EQ(element.rfind("<number", 0), 0u) << option;
      EXPECT_EQ(Attribute(element, "type"), "slider") << option;
      EXPECT_EQ(Attribute(element, "arg"), "--" + option + " %") << option;
      EXPECT_EQ(common::ReadLookValue(field, Attribute(element, "low")), field.range.low) << option;
      EXPECT_EQ(common::ReadLookValue(field, Attribute(element, "high")), field.range.high) << option;
      EXPECT_EQ(common::ReadLookValue(field, Attribute(element, "default")), field.range.fallback) << option;
      continue;
    }
    // Every value of the range once, in order; the default gives no option (the settings program then
    // leaves the setting off the command line), each other one gives itself.
    EXPECT_EQ(element.rfind("<select", 0), 0u) << option;
    std::vector<std::string> choices;
    const std::regex choice("<option\\s[^>]*>");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), choice); it != std::sregex_iterator(); ++it) {
      choices.push_back(it->str());
    }
    ASSERT_EQ(choices.size(), static_cast<std::size_t>(field.range.high - field.range.low + 1)) << option;
    for (std::int32_t value = field.range.low; value <= field.range.high; ++value) {
      const std::string& given = choices[static_cast<std::size_t>(value - field.range.low)];
      const std::string text = common::WriteLookValue(field, value);
      EXPECT_EQ(Attribute(given, "id"), text) << option;
      EXPECT_NE(Attribute(given, "_label").find(text), std::string::npos) << option << ": " << given;
      EXPECT_EQ(Attribute(given, "arg-set"), value == field.range.fallback ? "" : "--" + option + " " + text)
          << option << ": " << given;
    }
  }
}

// tobrelle's page, and tobrelle-wayland's, which takes the same look options.
struct Page {
  const char* folder;
  const char* name;
  const char* testName;
};

void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }

class ManualPage : public testing::TestWithParam<Page> {};

INSTANTIATE_TEST_SUITE_P(LookDescription, ManualPage,
                         testing::Values(Page{TOBRELLE_DISPLAY_MODE_DIR, "tobrelle.6", "tobrelle"},
                                         Page{TOBRELLE_WAYLAND_DIR, "tobrelle-wayland.6", "tobrelle_wayland"}),
                         [](const testing::TestParamInfo<Page>& page) { return std::string(page.param.testName); });

TEST_P(ManualPage, GivesEachRowOfTheLookItsEndsAndDefault) {
  const std::string page = ReadFile(GetParam().name, GetParam().folder);
  ASSERT_NE(page.find(".SH SYNOPSIS"), std::string::npos) << GetParam().name << " was read";
  const std::string synopsis = page.substr(0, page.find(".SH DESCRIPTION"));
  const std::size_t outOfRange = page.find("\n.PP\nA value of ");
  ASSERT_NE(outOfRange, std::string::npos) << "the page says what a value out of range does";
  const std::string outOfRangeText = page.substr(outOfRange, page.find("\n.", outOfRange + 5) - outOfRange);
  for (const LookField& field : OptionRows()) {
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
    for (char& c : entry) {
      if (c == '\n') c = ' ';
    }
    const std::string low = EscapedForRegex(common::WriteLookValueShort(field, field.range.low));
    const std::string high = EscapedForRegex(common::WriteLookValueShort(field, field.range.high));
    const std::string fallback = EscapedForRegex(common::WriteLookValueShort(field, field.range.fallback));
    // A choice names every value ("256, 512, 1024 or 2048"), a range its ends ("1 to 6").
    const std::string range = IsAChoice(field) ? EscapedForRegex(common::WriteLookRange(field))
                                               : low + "( \\([^)]*\\))? to " + high;
    EXPECT_TRUE(std::regex_search(entry, std::regex("(^|[ ,])" + range + "[ ,;]"))) << option << ": " << entry;
    EXPECT_TRUE(std::regex_search(entry, std::regex("the default is " + fallback + "[.;]"))) << option << ": " << entry;
  }
}

}  // namespace
}  // namespace tobrelle::visual
