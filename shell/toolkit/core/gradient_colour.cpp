/*
 * Turns colour texts into 16-bit gradient vertices, and picks which of the two fixed colours goes
 * on top. GradientEndsFor parses both constants through GradientColourFromText on each call.
 */
#include "shell/toolkit/core/gradient_colour.h"

#include <cctype>

namespace tobrelle::toolkit {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<GradientColour> GradientColourFromText(std::string_view text) {
  if (text.size() < 3 || text[0] != '&' || std::toupper(static_cast<unsigned char>(text[1])) != 'H') {
    return std::nullopt;
  }
  text.remove_prefix(2);
  // "&H&" becomes empty here and is refused just below.
  if (!text.empty() && text.back() == '&') text.remove_suffix(1);
  if (text.empty() || text.size() > 6) return std::nullopt;
  uint32_t number = 0;
  for (char c : text) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    // Six digits at most fill 24 bits, so number cannot overflow.
    number = number * 16 + static_cast<uint32_t>(d);
  }
  // Written back as six digits, the leftmost pair is red.
  const auto channel = [&](int shift) { return static_cast<uint16_t>(((number >> shift) & 0xFF) * 256); };
  // Red comes from bits 16 to 23: C6 is 198, giving 50688; even FF gives 65280, which fits 16
  // bits.
  return GradientColour{channel(16), channel(8), channel(0), 0};
}

GradientEnds GradientEndsFor(bool reversed) {
  const GradientColour light = GradientColourFromText(kGradientLightText).value_or(GradientColour{});
  const GradientColour dark = GradientColourFromText(kGradientDarkText).value_or(GradientColour{});
  return reversed ? GradientEnds{dark, light} : GradientEnds{light, dark};
}

}  // namespace tobrelle::toolkit
