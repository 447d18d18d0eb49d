#include "shell/toolkit/core/track_ticks.h"

#include <algorithm>
#include <cmath>

namespace tobrelle::toolkit {

int EvenTickStep(int low, int high) {
  const long long range = static_cast<long long>(high) - low;
  if (range <= 0) return 1;
  // The most spaces is the smallest step; one space always divides the range.
  for (int spaces = kMostTickSpaces; spaces > 1; --spaces) {
    if (range % spaces == 0) return static_cast<int>(range / spaces);
  }
  return static_cast<int>(range);
}

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TickRgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The least contrast a colour has against any of those behind it.
double WorstContrast(TickRgb tick, const std::vector<TickRgb>& behind) {
  double worst = 21;
  for (TickRgb b : behind) worst = std::min(worst, ContrastRatio(tick, b));
  return worst;
}

}  // namespace

double ContrastRatio(TickRgb a, TickRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TickRgb TickColourOver(const std::vector<TickRgb>& behind) {
  constexpr TickRgb black{0, 0, 0}, white{255, 255, 255};
  return WorstContrast(white, behind) > WorstContrast(black, behind) ? white : black;
}

}  // namespace tobrelle::toolkit
