#pragma once
// Where a track bar's ticks stand. The platform draws one at every multiple of its tick frequency from
// the low end and one at each end: a frequency that does not divide the range leaves a short last space
// (50 ... 94 and 95 for a step of 4), so the ticks are spaced by a divisor of the range.

#include <vector>

namespace tobrelle::toolkit {

// The most spaces a track bar's ticks divide it into: more crowd a short slider.
inline constexpr int kMostTickSpaces = 10;

// The tick frequency for a track bar from `low` to `high`: the smallest step that divides the range into
// equal spaces, no more than kMostTickSpaces of them (the whole range where nothing smaller does, as for a
// prime range); 1 for an empty or reversed range.
int EvenTickStep(int low, int high);

}  // namespace tobrelle::toolkit

namespace tobrelle::toolkit {

// A colour of 8-bit channels.
struct TickRgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const TickRgb&, const TickRgb&) = default;
};

// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) of their relative luminances (sRGB), the
// lighter over the darker: 1 for the same colour, 21 for black and white.
double ContrastRatio(TickRgb a, TickRgb b);

// The ticks are drawn in black or in white, whichever stands out the more from the least different of the
// colours behind them: at least 4.58:1 against any grey, where the platform's own tick grey can vanish into a
// background of its own lightness. Black where nothing is behind them.
TickRgb TickColourOver(const std::vector<TickRgb>& behind);

}  // namespace tobrelle::toolkit
