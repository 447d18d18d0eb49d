#include "common/look/look_text.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "common/text/plain_text.h"

namespace tobrelle::common {
namespace {

// True when the fraction 0.<digits> is at or above the number whose decimal digits are `first` and then
// `repeated` for ever (1/6 is "1" then '6'). Every digit counts: 0.16667 is above 1/6, 0.16666 below.
bool FractionAtLeast(std::string_view digits, std::string_view first, char repeated) {
  for (std::size_t i = 0;; ++i) {
    const char bound = i < first.size() ? first[i] : repeated;
    if (i >= digits.size()) {
      // The fraction's digits end in zeros for ever: at the bound only where its own do.
      const std::string_view rest = i < first.size() ? first.substr(i) : std::string_view();
      return repeated == '0' && rest.find_first_not_of('0') == std::string_view::npos;
    }
    if (digits[i] != bound) return digits[i] > bound;
  }
}

// The fraction 0.<digits> in thirds, rounded to the nearest, a half up: 0, 1, 2 or 3. The halfway points
// between thirds are 1/6, 1/2 and 5/6.
std::int32_t NearestThirdOfFraction(std::string_view digits) {
  if (FractionAtLeast(digits, "8", '3')) return 3;
  if (FractionAtLeast(digits, "5", '0')) return 2;
  if (FractionAtLeast(digits, "1", '6')) return 1;
  return 0;
}

// The value a row's word stands for, the words counted from its range's low end; a hand-edited file may
// write it in any case.
std::optional<std::int32_t> ReadLookWord(const LookField& field, std::string_view text) {
  for (std::size_t i = 0; i < field.words.size(); ++i) {
    if (SameIgnoringAsciiCase(text, field.words[i])) return field.range.low + static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

void ReplaceAll(std::string& text, std::string_view mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
}

// The power of two 2^exponent, the exponent held to 0 ... 30, where 32 bits hold it.
std::int32_t PowerOfTwo(std::int32_t exponent) { return std::int32_t{1} << std::clamp(exponent, 0, 30); }

// The exponent of a power of two; empty for any other number.
std::optional<std::int32_t> ExponentOf(std::int32_t value) {
  if (value <= 0 || !std::has_single_bit(static_cast<std::uint32_t>(value))) return std::nullopt;
  return std::countr_zero(static_cast<std::uint32_t>(value));
}

// The range's ends in the field's form, or each of its values where they are powers of two; `write`
// writes a value.
template <typename Write>
std::string RangeText(const LookField& field, Write write) {
  const LookRange& range = field.range;
  if (field.textForm != LookTextForm::PowerOfTwo) return write(field, range.low) + " ... " + write(field, range.high);
  std::string text;
  for (std::int32_t value = range.low; value <= range.high; ++value) {
    if (value > range.low) text += value == range.high ? " or " : ", ";
    text += write(field, value);
  }
  return text;
}

}  // namespace

std::optional<std::int32_t> ReadLookWholeNumber(std::string_view text) {
  const std::optional<NumberText> number = SplitNumber(text);
  if (!number || number->pointWritten || number->whole.empty() || number->whole.size() > 10) return std::nullopt;
  const std::optional<std::int64_t> value = ReadWholeNumber(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int32_t> ReadLookSpeedMultiplier(std::string_view text) {
  const std::optional<NumberText> number = SplitNumber(text);
  if (!number || number->signWritten || number->whole.size() > 6) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(DigitsValue(number->whole));
  return static_cast<std::int32_t>(3 * whole + NearestThirdOfFraction(number->fraction));
}

std::string WriteLookSpeedMultiplier(std::int32_t speed) {
  // Rounded to the nearest hundredth: 1 is "0.33", 2 is "0.67".
  const std::int32_t hundredths = (speed * 100 + 1) / 3;
  char text[24];
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

std::optional<std::int32_t> ReadLookValue(const LookField& field, std::string_view text) {
  switch (field.textForm) {
    case LookTextForm::PaceMultiplier:
      return ReadLookSpeedMultiplier(text);
    case LookTextForm::PowerOfTwo: {
      const std::optional<std::int32_t> value = ReadLookWholeNumber(text);
      return value ? ExponentOf(*value) : std::nullopt;
    }
    case LookTextForm::Word:
      return ReadLookWord(field, text);
    case LookTextForm::WholeNumber:
      break;
  }
  return ReadLookWholeNumber(text);
}

std::string WriteLookValue(const LookField& field, std::int32_t value) {
  switch (field.textForm) {
    case LookTextForm::PaceMultiplier:
      return WriteLookSpeedMultiplier(value);
    case LookTextForm::PowerOfTwo:
      return std::to_string(PowerOfTwo(value));
    case LookTextForm::Word:
      // A value beyond the words (none is kept) is written as its number, which reads back as nothing.
      if (field.range.Holds(value)) return std::string(field.words[static_cast<std::size_t>(value - field.range.low)]);
      break;
    case LookTextForm::WholeNumber:
      break;
  }
  return std::to_string(value);
}

std::string WriteLookValueShort(const LookField& field, std::int32_t value) {
  std::string text = WriteLookValue(field, value);
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string WriteLookRange(const LookField& field) { return RangeText(field, WriteLookValueShort); }

std::string LookFieldHelp(const LookField& field) {
  std::string help(field.help);
  ReplaceAll(help, "{range}", WriteLookRange(field));
  ReplaceAll(help, "{default}", WriteLookValueShort(field, field.range.fallback));
  return help;
}

void ReadLookOption(const LookField& field, std::string_view spelled, std::string_view text, LookSettings& look,
                    std::vector<std::string>& warnings) {
  const LookRange& range = field.range;
  const std::optional<std::int32_t> value = ReadLookValue(field, text);
  if (value && range.Holds(*value)) {
    look.*field.member = *value;
    return;
  }
  look.*field.member = range.fallback;
  warnings.push_back(std::string(spelled) + " '" + std::string(text) + "' is not allowed (" +
                     RangeText(field, WriteLookValue) + "); using " + WriteLookValue(field, range.fallback));
}

}  // namespace tobrelle::common
