#pragma once
// The look's settings as text, in the form options and settings files write them: the veils,
// the trail and the glow as whole numbers, the speed as a multiplier of the normal pace
// ("1", "0.5", "2.33"), rounded to the nearest third.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visual/engine/look_settings.h"

namespace tobrelle::visual {

// Digits (ten at most, leading zeros counted) with an optional leading sign, nothing else; empty when the
// text is not such a number or does not fit 32 bits. The range is the caller's to check.
std::optional<std::int32_t> ReadLookWholeNumber(std::string_view text);

// A multiplier of the normal pace (digits, an optional point and digits) as a speed in thirds:
// "1" is 3, "0.5" is 2 (1.5 rounds up), "3" is 9, "0.1667" is 1: every digit counts. Empty when the text is
// not such a number.
std::optional<std::int32_t> ReadLookSpeedMultiplier(std::string_view text);

// One option of the look as the display mode and tobrelle-render take it: `name` is the option without
// its dashes ("veils", "trail", "speed", "glow"), `text` its value. A value in its range goes into the
// look; any other falls back to the setting's default, and `warnings` gets a line saying so, naming
// `spelled` (the option as it was written). False, and nothing changed, when `name` is no look option.
bool ApplyLookOption(std::string_view name, std::string_view spelled, std::string_view text, LookSettings& look,
                     std::vector<std::string>& warnings);

// The speed in thirds as the multiplier it stands for, with two decimals ("1.00", "0.33").
std::string WriteLookSpeedMultiplier(std::int32_t speed);

}  // namespace tobrelle::visual
