#pragma once
// The look's settings as text, in the form options and the settings file write them (a row's
// LookTextForm): whole numbers, the speed as a multiplier of the normal pace ("1", "0.5",
// "2.33"), rounded to the nearest third, the trail's detail as the power of two its exponent stands
// for ("1024"), and the words of a row of a few choices ("Screen", "60").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/look/look_fields.h"

namespace tobrelle::common {

// Digits (ten at most, leading zeros counted) with an optional leading sign, nothing else; empty when the
// text is not such a number or does not fit 32 bits. The range is the caller's to check.
std::optional<std::int32_t> ReadLookWholeNumber(std::string_view text);

// A multiplier of the normal pace (digits, an optional point and digits) as a speed in thirds:
// "1" is 3, "0.5" is 2 (1.5 rounds up), "3" is 9, "0.1667" is 1: every digit counts. Empty when the text is
// not such a number.
std::optional<std::int32_t> ReadLookSpeedMultiplier(std::string_view text);

// The speed in thirds as the multiplier it stands for, with two decimals ("1.00", "0.33").
std::string WriteLookSpeedMultiplier(std::int32_t speed);

// The field's value read from text in its form; empty when the text is not of that form. The range is
// the caller's to check.
std::optional<std::int32_t> ReadLookValue(const LookField& field, std::string_view text);

// The value in the field's form, as the settings file stores it and warnings name it ("1.00").
std::string WriteLookValue(const LookField& field, std::int32_t value);

// The value in the field's form as a person writes it, without trailing zeros ("1", "0.33").
std::string WriteLookValueShort(const LookField& field, std::int32_t value);

// The values the field may take as a person writes them: its ends, "1 ... 6", or for a power of two every
// one of them, "256, 512, 1024 or 2048".
std::string WriteLookRange(const LookField& field);

// The field's line in the help text: its help with its range and its default written in.
std::string LookFieldHelp(const LookField& field);

// One option of the look as the display mode and tobrelle-render take it: `text` is its value, `spelled`
// the option as it was written ("--veils"). A value in its range goes into the look; any other falls
// back to the setting's default, and `warnings` gets a line saying so.
void ReadLookOption(const LookField& field, std::string_view spelled, std::string_view text, LookSettings& look,
                    std::vector<std::string>& warnings);

}  // namespace tobrelle::common
