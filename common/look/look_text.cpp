#include "common/look/look_text.h"

#include <cstdio>

namespace tobrelle::common {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ReplaceAll(std::string& text, std::string_view mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
}

}  // namespace

std::optional<std::int32_t> ReadLookWholeNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadLookSpeedMultiplier(std::string_view text) {
  // Counted in thousandths, exactly, so that "0.5" is not a hair below a half.
  std::int64_t thousandths = 0;
  std::size_t i = 0;
  std::size_t wholeDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++wholeDigits) {
    if (wholeDigits >= 6) return std::nullopt;
    thousandths = thousandths * 10 + (text[i] - '0');
  }
  thousandths *= 1000;
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::int64_t scale = 100;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) {
      thousandths += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  // Thirds, rounded half up: (3 x thousandths + 500) / 1000.
  return static_cast<std::int32_t>((3 * thousandths + 500) / 1000);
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
    case LookTextForm::kPaceMultiplier:
      return ReadLookSpeedMultiplier(text);
    case LookTextForm::kWholeNumber:
      break;
  }
  return ReadLookWholeNumber(text);
}

std::string WriteLookValue(const LookField& field, std::int32_t value) {
  switch (field.textForm) {
    case LookTextForm::kPaceMultiplier:
      return WriteLookSpeedMultiplier(value);
    case LookTextForm::kWholeNumber:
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

std::string LookFieldHelp(const LookField& field) {
  std::string help(field.help);
  ReplaceAll(help, "{range}",
             WriteLookValueShort(field, field.range.low) + " ... " + WriteLookValueShort(field, field.range.high));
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
                     WriteLookValue(field, range.low) + " ... " + WriteLookValue(field, range.high) + "); using " +
                     WriteLookValue(field, range.fallback));
}

}  // namespace tobrelle::common
