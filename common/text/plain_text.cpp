#include "common/text/plain_text.h"

#include <algorithm>

namespace tobrelle::common {
namespace {

template <typename View, typename Drop>
View Trimmed(View text, Drop drop) {
  while (!text.empty() && drop(text.front())) text.remove_prefix(1);
  while (!text.empty() && drop(text.back())) text.remove_suffix(1);
  return text;
}

bool IsAsciiWhiteSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

template <typename View>
bool SameFolded(View a, View b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  return Trimmed(text, [](char c) { return IsBlank(static_cast<unsigned char>(c)); });
}

std::wstring_view TrimBlanks(std::wstring_view text) {
  return Trimmed(text, [](wchar_t c) { return IsBlank(static_cast<char32_t>(c)); });
}

std::wstring_view TrimWhiteSpace(std::wstring_view text) { return Trimmed(text, IsAsciiWhiteSpace); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) { return SameFolded(a, b); }
bool SameIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) { return SameFolded(a, b); }

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (SameIgnoringAsciiCase(text.substr(at, word.size()), word)) return true;
  }
  return false;
}

std::optional<std::string> AsciiOnly(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t c : text) {
    if (static_cast<std::uint32_t>(c) > 0x7F) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  return narrow;
}

std::optional<NumberText> SplitNumber(std::string_view text) {
  NumberText number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    number.signWritten = true;
    number.negative = text[i] == '-';
    ++i;
  }
  const auto digitsFrom = [&](std::size_t start) {
    while (i < text.size() && IsAsciiDigit(static_cast<unsigned char>(text[i]))) ++i;
    return text.substr(start, i - start);
  };
  number.whole = digitsFrom(i);
  if (i < text.size() && text[i] == '.') {
    number.pointWritten = true;
    number.fraction = digitsFrom(++i);
  }
  if (i != text.size() || number.whole.size() + number.fraction.size() == 0) return std::nullopt;
  return number;
}

std::uint64_t DigitsValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (char c : digits) {
    value = value >= kNumberLimit / 10 ? kNumberLimit : value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

std::optional<std::int64_t> ReadWholeNumber(std::string_view text) {
  const std::optional<NumberText> number = SplitNumber(text);
  if (!number || number->pointWritten) return std::nullopt;
  const std::uint64_t magnitude = DigitsValue(number->whole);
  if (magnitude >= kNumberLimit) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return number->negative ? -value : value;
}

LeadingNumber ReadLeadingNumber(std::string_view text) {
  text = TrimBlanks(text);
  LeadingNumber number;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    number.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto end = std::find_if(text.begin(), text.end(), [](char c) { return !IsAsciiDigit(static_cast<unsigned char>(c)); });
  number.magnitude = DigitsValue(text.substr(0, static_cast<std::size_t>(end - text.begin())));
  return number;
}

std::optional<DecimalNumber> ReadDecimalNumber(std::string_view text) {
  const std::optional<NumberText> written = SplitNumber(TrimBlanks(text));
  if (!written) return std::nullopt;
  DecimalNumber number;
  number.negative = written->negative;
  number.wholePart = DigitsValue(written->whole);
  number.hasFraction = written->fraction.find_first_not_of('0') != std::string_view::npos;
  return number;
}

bool DecimalEquals(const DecimalNumber& number, std::int64_t value) {
  if (number.hasFraction) return false;
  if (number.wholePart == 0) return value == 0;  // "-0" is 0
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return number.negative == negative && number.wholePart == magnitude && magnitude < DecimalNumber::kWholePartLimit;
}

std::int64_t RoundHalfToEven(const NumberText& number) {
  auto whole = static_cast<std::int64_t>(DigitsValue(number.whole));
  // The fraction only matters as below, at or above one half.
  const std::string_view fraction = number.fraction;
  const int first = fraction.empty() ? 0 : fraction.front() - '0';
  const bool restNonZero = fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string_view::npos;
  const bool aboveHalf = first > 5 || (first == 5 && restNonZero);
  const bool exactlyHalf = first == 5 && !restNonZero;
  if (whole < static_cast<std::int64_t>(kNumberLimit) && (aboveHalf || (exactlyHalf && whole % 2 == 1))) ++whole;
  return number.negative ? -whole : whole;
}

}  // namespace tobrelle::common
