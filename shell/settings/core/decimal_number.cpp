/*
 * Parses decimal text by hand, character by character, and turns the result into the 16-bit
 * settings values or compares it with a whole number. ReadDecimalNumber is the one parser: it
 * keeps sign, whole part and the presence of a fraction apart, so that ReadSettingsNumber can
 * round down and DecimalEquals can compare without any floating point. WriteSettingsNumber
 * produces text that ReadSettingsNumber reads back to the same value.
 */
#include "shell/settings/core/decimal_number.h"

#include <limits>

namespace tobrelle::shell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<DecimalNumber> ReadDecimalNumber(std::string_view text) {
  text = TrimBlanks(text);
  DecimalNumber number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    number.negative = text[i] == '-';
    ++i;
  }
  bool anyDigit = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    anyDigit = true;
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // The test comes before the multiplication, so the product cannot overflow and anything below
    // the limit is exact: 99,999,999,999 followed by 9 gives 999,999,999,999, while
    // 100,000,000,000 followed by any digit becomes the limit and stays there.
    number.wholePart = number.wholePart >= DecimalNumber::kWholePartLimit / 10
                           ? DecimalNumber::kWholePartLimit
                           : number.wholePart * 10 + digit;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      anyDigit = true;
      number.hasFraction = number.hasFraction || text[i] != '0';
    }
  }
  // "5." and ".5" pass, but "-" and "." have no digit, and "3x" or "1 2" stop before the end of
  // the text.
  if (!anyDigit || i != text.size()) return std::nullopt;
  return number;
}

std::optional<std::int16_t> ReadSettingsNumber(std::string_view text) {
  const auto number = ReadDecimalNumber(text);
  if (!number) return std::nullopt;
  // Rounding down moves a negative number with a fraction one further from zero.
  std::int64_t value = static_cast<std::int64_t>(number->wholePart);
  // "-2.5" gives -2 - 1 = -3, and "-0.0" stays 0. The whole part is at most 10^12, so neither the
  // cast nor the negation can overflow.
  if (number->negative) value = -value - (number->hasFraction ? 1 : 0);
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

bool DecimalEquals(const DecimalNumber& number, std::int64_t value) {
  if (number.hasFraction) return false;
  if (number.wholePart == 0) return value == 0;  // "-0" is 0
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude has no
  // signed counterpart.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // A whole part at the limit may stand for any larger number, so it equals nothing.
  return number.negative == negative && number.wholePart == magnitude && magnitude < DecimalNumber::kWholePartLimit;
}

std::string WriteSettingsNumber(std::int16_t value) {
  std::string text = value < 0 ? "" : " ";
  text += std::to_string(value);
  return text;
}

}  // namespace tobrelle::shell
