#pragma once
// The two colours of the button face's gradient. They are kept as colour texts ("&H" and hexadecimal
// digits) read as red, green, blue from the left, which is NOT how a 0x00BBGGRR colour value reads the
// same digits: "&HC6C5D7" is red 198, green 197, blue 215.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tobrelle::toolkit {

inline constexpr std::string_view kGradientLightText = "&HFFFFFF";
inline constexpr std::string_view kGradientDarkText = "&HC6C5D7";

// A gradient vertex colour with 16-bit channels, as the platform's gradient fill takes them.
struct GradientColour {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
  uint16_t alpha = 0;
  bool operator==(const GradientColour&) const = default;
};

// "&H" (any case) then one to six hexadecimal digits, an optional trailing "&". The number is written back
// as six digits (leading zeros filled in); digits 1-2, 3-4, 5-6 give red, green, blue, each scaled by 256.
// No value for anything else, including numbers above 0xFFFFFF.
std::optional<GradientColour> GradientColourFromText(std::string_view text);

struct GradientEnds {
  GradientColour top;
  GradientColour bottom;
};

// Light at the top and the lavender grey at the bottom; swapped when reversed.
GradientEnds GradientEndsFor(bool reversed);

}  // namespace tobrelle::toolkit
