/*
 * Runs IniTextValue over small texts, each a variation on one key in one section, to pin down line
 * ends, section bounds, name matching and quotes.
 */
#include "common/settings/core/settings_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace tobrelle::common {
namespace {

TEST(IniTextValue, ReadsAsThePlatformsReaderDoes) {
  // A case with no value expects the key not to be found, which differs from the empty value of
  // the last case: a caller falls back to its default only for the first.
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::string_view> value;  // of Veils in [Look]
  } const cases[] = {
      {"CR LF line ends", "[Look]\r\nVeils=2\r\n", "2"},
      {"LF line ends, as a file edited elsewhere has", "[Look]\nVeils=2\nTrail=90\n", "2"},
      {"LF, the last line without one", "[Look]\nVeils=2", "2"},
      {"empty lines before and after", "\n\r\n[Look]\n\nVeils=2\n\n", "2"},
      {"an empty line last", "[Look]\r\nVeils=2\r\n\r\n", "2"},
      {"a key of that name in another section is not it", "[Other]\nVeils=9\n[Look]\nTrail=90\n", std::nullopt},
      {"... nor before the section", "Veils=9\n[Look]\nVeils=2\n", "2"},
      {"... nor in a section after it", "[Look]\nTrail=90\n[Other]\nVeils=9\n", std::nullopt},
      {"the first section of that name wins", "[Look]\nTrail=90\n[Other]\n[Look]\nVeils=9\n", std::nullopt},
      {"names in any ASCII case, blanks around them", " [ look ] \n\t veils \t= 2 \n", "2"},
      {"one pair of quotes dropped", "[Look]\nVeils=\"2\"\n", "2"},
      {"a key without \"=\" has an empty value", "[Look]\nVeils\n", ""},
  };
  // The view returned may point into c.text, which outlives the comparison; the case's description
  // names the one that failed.
  for (const Case& c : cases) EXPECT_EQ(IniTextValue(c.text, "Look", "Veils"), c.value) << c.what;
}

}  // namespace
}  // namespace tobrelle::common
