#pragma once
// Reading the plain text the programs are given: the settings file's values, the look's options, the screen
// saver's switches, the CD drive's status replies, the typed repeat text and the toolkit's stored
// properties. ASCII rules throughout, the same in every locale and code page: a byte or character beyond
// ASCII is never a blank, a digit or a letter of another case (in code page 932 it may be the second
// byte of a two-byte character).
//
// Numbers are read exactly from their digits, never through double, so that "32767.9" and "-32768.1" are
// told apart however long the digit strings are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tobrelle::common {

// --- Blanks and case ---

// A space or a tab: what the settings file, the switches and the typed repeat text allow around a value.
inline bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
inline bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::string_view TrimBlanks(std::string_view text);
std::wstring_view TrimBlanks(std::wstring_view text);

// Without the ASCII white space around it (space, tab, line feed, vertical tab, form feed, carriage
// return): what the toolkit's stored properties allow around a value.
std::wstring_view TrimWhiteSpace(std::wstring_view text);

char AsciiLower(char c);
wchar_t AsciiLower(wchar_t c);
char AsciiUpper(char c);

// Equal once the ASCII letters are folded to one case; no other character is folded.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);
bool SameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b);

// True when `word` is somewhere in `text`, ASCII letters in any case ("err" in "Error").
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view word);

// The text in one byte a character, or empty when a character is beyond ASCII.
std::optional<std::string> AsciiOnly(std::wstring_view text);

// --- Numbers ---

// A number as written: an optional sign, digits, and an optional point followed by digits, with at least
// one digit somewhere ("7", "-2", "+0.5", "3.", ".25"). No blanks, exponent, thousands separator or
// hexadecimal. The views are into the text read.
struct NumberText {
  bool signWritten = false;  // a leading '+' or '-'
  bool negative = false;     // a leading '-'
  std::string_view whole;    // the digits before the point, perhaps none
  bool pointWritten = false;
  std::string_view fraction;  // the digits after the point, perhaps none
};

// The whole text as a number of the form above; empty when it is anything else.
std::optional<NumberText> SplitNumber(std::string_view text);

// The value of a run of digits, held at kNumberLimit once it reaches it.
inline constexpr std::uint64_t kNumberLimit = 1'000'000'000'000ULL;  // far beyond any value read here
std::uint64_t DigitsValue(std::string_view digits);

// A whole number, the whole text: an optional sign and digits, nothing else (no blanks, no point); empty
// for anything else and beyond ±kNumberLimit.
std::optional<std::int64_t> ReadWholeNumber(std::string_view text);

// The sign and digits a text starts with, after any blanks, up to the first character that is not a
// digit: "-12abc" is 12 and negative. No digits read as 0. Held at kNumberLimit.
struct LeadingNumber {
  bool negative = false;
  std::uint64_t magnitude = 0;
};
LeadingNumber ReadLeadingNumber(std::string_view text);

// A decimal number with blanks around it allowed, as the settings file and the CD drive's status replies
// write it; what the caller needs of its fraction is kept.
struct DecimalNumber {
  bool negative = false;
  // The digits before the point; saturates at kWholePartLimit.
  std::uint64_t wholePart = 0;
  // True when any digit after the point is not 0.
  bool hasFraction = false;

  static constexpr std::uint64_t kWholePartLimit = kNumberLimit;
};

// Empty when the text, its blanks dropped, is not a number of NumberText's form (an empty or blank text
// included).
std::optional<DecimalNumber> ReadDecimalNumber(std::string_view text);

// True when the number is exactly the given whole number: "3", " 3" and "3.0" equal 3, "3.5" does not.
bool DecimalEquals(const DecimalNumber& number, std::int64_t value);

// The number rounded to the nearest whole number, a half going to the even neighbour ("2.5" is 2, "3.5" is
// 4, "-2.5" is -2); held at ±kNumberLimit.
std::int64_t RoundHalfToEven(const NumberText& number);

}  // namespace tobrelle::common
