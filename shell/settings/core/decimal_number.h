#pragma once
// Numbers as the settings file and the CD drive's status replies write them: optional blanks
// (spaces or tabs) around an optional sign, digits and an optional fractional part. No exponent,
// no thousands separators, no hexadecimal. Reading is exact: "32767.9" and "-32768.1" are told
// apart correctly, which a trip through double would not guarantee for long digit strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tobrelle::shell {

struct DecimalNumber {
  bool negative = false;
  // The digits before the point; saturates at kWholePartLimit, far beyond any value that matters.
  std::uint64_t wholePart = 0;
  // True when any digit after the point is not 0.
  bool hasFraction = false;

  static constexpr std::uint64_t kWholePartLimit = 1'000'000'000'000ULL;
};

// Empty when the text is not a number of the form above (an empty or blank text included).
std::optional<DecimalNumber> ReadDecimalNumber(std::string_view text);

// The number rounded down to a whole number (1.9 -> 1, -0.5 -> -1), when that fits a 16-bit
// signed integer; empty when the text is not a number or the result does not fit.
std::optional<std::int16_t> ReadSettingsNumber(std::string_view text);

// True when the number is exactly the given whole number: "3", " 3" and "3.0" equal 3, "3.5" does not.
bool DecimalEquals(const DecimalNumber& number, std::int64_t value);

// The form the settings file stores numbers in: one blank, then the digits; a negative number
// has its minus sign in the blank's place (" 2", " 0", "-1").
std::string WriteSettingsNumber(std::int16_t value);

}  // namespace tobrelle::shell
