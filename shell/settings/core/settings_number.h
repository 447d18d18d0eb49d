#pragma once
// The music's numbers as the settings file stores them: read as a decimal number (common/text/plain_text.h)
// rounded down to 16 bits, written as one blank or a minus sign, then the digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tobrelle::shell {

// The number rounded down to a whole number (1.9 -> 1, -0.5 -> -1), when that fits a 16-bit
// signed integer; empty when the text is not a number or the result does not fit.
std::optional<std::int16_t> ReadSettingsNumber(std::string_view text);

// The form the settings file stores numbers in: one blank, then the digits; a negative number
// has its minus sign in the blank's place (" 2", " 0", "-1").
std::string WriteSettingsNumber(std::int16_t value);

}  // namespace tobrelle::shell
