#include "shell/toolkit/core/track_ticks.h"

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

}  // namespace tobrelle::toolkit
