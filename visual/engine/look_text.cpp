#include "visual/engine/look_text.h"

#include <cstdio>

namespace tobrelle::visual {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

bool ApplyLookOption(std::string_view name, std::string_view spelled, std::string_view text, LookSettings& look,
                     std::vector<std::string>& warnings) {
  std::int32_t LookSettings::*field = nullptr;
  const LookRange* range = nullptr;
  if (name == "veils") {
    field = &LookSettings::veils;
    range = &kVeilsRange;
  } else if (name == "trail") {
    field = &LookSettings::trail;
    range = &kTrailRange;
  } else if (name == "speed") {
    field = &LookSettings::speed;
    range = &kSpeedRange;
  } else if (name == "glow") {
    field = &LookSettings::glow;
    range = &kGlowRange;
  } else {
    return false;
  }
  const bool isSpeed = field == &LookSettings::speed;
  const std::optional<std::int32_t> value = isSpeed ? ReadLookSpeedMultiplier(text) : ReadLookWholeNumber(text);
  if (value && range->Holds(*value)) {
    look.*field = *value;
    return true;
  }
  look.*field = range->fallback;
  auto shown = [isSpeed](std::int32_t v) { return isSpeed ? WriteLookSpeedMultiplier(v) : std::to_string(v); };
  warnings.push_back(std::string(spelled) + " '" + std::string(text) + "' is not allowed (" + shown(range->low) +
                     " ... " + shown(range->high) + "); using " + shown(range->fallback));
  return true;
}

}  // namespace tobrelle::visual
