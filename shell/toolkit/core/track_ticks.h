#pragma once
// Where a track bar's ticks stand. The platform draws one at every multiple of its tick frequency from
// the low end and one at each end: a frequency that does not divide the range leaves a short last space
// (50 ... 94 and 95 for a step of 4), so the ticks are spaced by a divisor of the range.

namespace tobrelle::toolkit {

// The most spaces a track bar's ticks divide it into: more crowd a short slider.
inline constexpr int kMostTickSpaces = 10;

// The tick frequency for a track bar from `low` to `high`: the smallest step that divides the range into
// equal spaces, no more than kMostTickSpaces of them (the whole range where nothing smaller does, as for a
// prime range); 1 for an empty or reversed range.
int EvenTickStep(int low, int high);

}  // namespace tobrelle::toolkit
