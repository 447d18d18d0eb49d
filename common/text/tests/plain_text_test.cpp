#include "common/text/plain_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace tobrelle::common {
namespace {

TEST(TrimBlanks, DropsSpacesAndTabsOnly) {
  EXPECT_EQ(TrimBlanks(" \t 7 \t"), "7");
  EXPECT_EQ(TrimBlanks("\r7\n"), "\r7\n");  // line ends are the lines' reader's to drop, not a blank
  EXPECT_EQ(TrimBlanks("  "), "");
  EXPECT_EQ(TrimBlanks(L" \x3000 7"), L"\x3000 7");  // the ideographic space is no blank
}

TEST(TrimWhiteSpace, DropsAsciiWhiteSpaceOnly) {
  EXPECT_EQ(TrimWhiteSpace(L"\r\n\t\v\f 7 \r\n"), L"7");
  EXPECT_EQ(TrimWhiteSpace(L"\x3000" L"7\x00A0"), L"\x3000" L"7\x00A0");  // the same in every locale
}

TEST(SameIgnoringAsciiCase, FoldsAsciiLettersAndNothingElse) {
  EXPECT_TRUE(SameIgnoringAsciiCase("Look", "lOOK"));
  EXPECT_FALSE(SameIgnoringAsciiCase("Look", "Looks"));
  EXPECT_FALSE(SameIgnoringAsciiCase("[", "{"));              // 0x5B and 0x7B are 32 apart but no letters
  EXPECT_FALSE(SameIgnoringAsciiCase("\xC4", "\xE4"));        // Latin-1 Ä and ä: bytes of another code page
  EXPECT_FALSE(SameIgnoringAsciiCase(L"\x00C4", L"\x00E4"));  // nor folded as wide characters
  EXPECT_TRUE(SameIgnoringAsciiCase(L"TRUE", L"true"));
  EXPECT_TRUE(ContainsIgnoringAsciiCase("MCI error: Err 263", "ERR"));
  EXPECT_FALSE(ContainsIgnoringAsciiCase("E R R", "ERR"));
  EXPECT_FALSE(ContainsIgnoringAsciiCase("ER", "ERR"));
}

TEST(AsciiOnly, RefusesAnyCharacterBeyondAscii) {
  EXPECT_EQ(AsciiOnly(L"-12"), "-12");
  EXPECT_EQ(AsciiOnly(L"\x0661"), std::nullopt);  // ARABIC-INDIC DIGIT ONE
  EXPECT_EQ(AsciiOnly(L"\xFF11"), std::nullopt);  // FULLWIDTH DIGIT ONE
  EXPECT_EQ(AsciiOnly(L"1\x0080"), std::nullopt);
}

TEST(SplitNumber, TakesSignDigitsAndAFractionOnly) {
  struct Case {
    const char* text;
    bool number;
    bool negative = false;
    const char* whole = "";
    const char* fraction = "";
  };
  const Case cases[] = {
      {"7", true, false, "7"},
      {"-2", true, true, "2"},
      {"+0.50", true, false, "0", "50"},
      {"3.", true, false, "3"},
      {".25", true, false, "", "25"},
      {"", false},     {"-", false},    {".", false},   {"+.", false},
      {"+-5", false},  // one sign at most
      {" 5", false},   // blanks are the caller's to drop
      {"5 ", false},   {"1e3", false},  {"0x10", false}, {"1,000", false}, {"1.2.3", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto number = SplitNumber(cases[i].text);
    ASSERT_EQ(number.has_value(), cases[i].number) << i << ": \"" << cases[i].text << '"';
    if (!number) continue;
    EXPECT_EQ(number->negative, cases[i].negative) << i;
    EXPECT_EQ(number->whole, cases[i].whole) << i;
    EXPECT_EQ(number->fraction, cases[i].fraction) << i;
  }
}

TEST(ReadWholeNumber, DigitsWithASignUpToTheLimit) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"0", 0}, {"-0", 0}, {"+42", 42}, {"-2147483648", -2147483648LL}, {"0000000000000000000007", 7},
      {"999999999999", 999'999'999'999LL},  // one below the limit
      {"1000000000000", std::nullopt},      // the limit itself
      {"99999999999999999999999", std::nullopt},
      {"1.0", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ReadWholeNumber(cases[i].text), cases[i].value) << i << ": \"" << cases[i].text << '"';
  }
}

TEST(ReadLeadingNumber, StopsAtTheFirstCharacterThatIsNoDigit) {
  struct Case {
    const char* text;
    bool negative;
    std::uint64_t magnitude;
  };
  const Case cases[] = {
      {"123", false, 123}, {"  -12abc", true, 12}, {"\t+7 8", false, 7}, {"", false, 0}, {"x9", false, 0},
      {"99999999999999999999", false, kNumberLimit},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const LeadingNumber number = ReadLeadingNumber(cases[i].text);
    EXPECT_EQ(number.negative, cases[i].negative) << i;
    EXPECT_EQ(number.magnitude, cases[i].magnitude) << i;
  }
}

TEST(DecimalEquals, ComparesTheExactValue) {
  struct Case {
    const char* text;
    std::int64_t value;
    bool equal;
  };
  const Case cases[] = {
      {"3", 3, true},   {" 3", 3, true},  {"3.0", 3, true},  {"03", 3, true},   {"3.5", 3, false},
      {"4", 3, false},  {"-3", 3, false}, {"-3", -3, true},  {"-0", 0, true},   {"0.0", 0, true},
      {"0.1", 0, false}, {"99999999999999999999", 3, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto number = ReadDecimalNumber(cases[i].text);
    ASSERT_TRUE(number.has_value()) << i;
    EXPECT_EQ(DecimalEquals(*number, cases[i].value), cases[i].equal) << i << ": \"" << cases[i].text << '"';
  }
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  const Case cases[] = {
      {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"2.50001", 3}, {"2.4999", 2},
      {"0.5", 0}, {".6", 1},  {"7.", 7},    {"99999999999999999.9", static_cast<std::int64_t>(kNumberLimit)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto number = SplitNumber(cases[i].text);
    ASSERT_TRUE(number.has_value()) << i;
    EXPECT_EQ(RoundHalfToEven(*number), cases[i].value) << i << ": \"" << cases[i].text << '"';
  }
}

}  // namespace
}  // namespace tobrelle::common
