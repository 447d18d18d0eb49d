#include "visual/engine/look_text.h"

#include <cstdio>

namespace tobrelle::visual {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
  std::size_t i = 0;
  std::int64_t whole = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (i >= 6) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  const std::size_t wholeDigits = i;
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    const std::size_t start = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fraction = text.substr(start, i - start);
  }
  if (i != text.size() || wholeDigits + fraction.size() == 0) return std::nullopt;
  return static_cast<std::int32_t>(3 * whole + NearestThirdOfFraction(fraction));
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
