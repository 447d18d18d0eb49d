// The display mode's settings description (tobrelle.xml, which the daemon's settings program builds its
// sliders and choices from) and its manual page say of each look option what the look's table says: its
// option, its ends and its default, written as the option takes them. No file is made from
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
#include "visual/linux_program/tests/look_manual_page.h"

namespace tobrelle::visual {
namespace {

using common::kLookFields;
using common::LookField;

std::string ReadFile(const std::string& name) {
  std::ifstream file(std::string(TOBRELLE_DISPLAY_MODE_DIR) + "/" + name, std::ios::binary);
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

TEST(LookDescription, TheManualPageGivesEachRowOfTheLookItsEndsAndDefault) {
  ExpectManualPageGivesTheLook(std::string(TOBRELLE_DISPLAY_MODE_DIR) + "/tobrelle.6");
}

}  // namespace
}  // namespace tobrelle::visual
