/*
 * Converts between stored text and 16-bit numbers; reading refuses a number that does not fit
 * instead of clamping it.
 */
#include "shell/settings/core/settings_number.h"

#include <limits>

#include "common/text/plain_text.h"

namespace tobrelle::shell {

std::optional<std::int16_t> ReadSettingsNumber(std::string_view text) {
  const auto number = common::ReadDecimalNumber(text);
  if (!number) return std::nullopt;
  // Rounding down moves a negative number with a fraction one further from zero.
  std::int64_t value = static_cast<std::int64_t>(number->wholePart);
  // "-32768.1" becomes -32769 and is refused below; "-0.0" has no fraction and stays 0.
  if (number->negative) value = -value - (number->hasFraction ? 1 : 0);
  // Tested before narrowing, which would turn 32768 into -32768.
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

std::string WriteSettingsNumber(std::int16_t value) {
  // std::to_string brings the minus sign itself.
  std::string text = value < 0 ? "" : " ";
  text += std::to_string(value);
  return text;
}

}  // namespace tobrelle::shell
