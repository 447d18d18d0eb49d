#include "shell/dialog/core/background_bands.h"

#include <cmath>

namespace tobrelle::dialog {

int BandShade(int y, int height) {
  if (height <= 0) return 0;  // no area, no bands to shade
  const double q = height / 3.142;
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(std::fabs(std::sin(y / q)) * 220.0));
}

namespace {

template <typename Colour>
std::vector<Band> Bands(int height, Colour colour) {
  std::vector<Band> bands;
  for (int y = 0; y <= height; ++y) bands.push_back({y, colour(BandShade(y, height))});
  return bands;
}

}  // namespace

std::vector<Band> DialogBands(int height) {
  return Bands(height, [](int d) { return Rgb{d, d, d + 30}; });
}

std::vector<Band> PanelBands(int height) {
  return Bands(height, [](int d) { return Rgb{d + 30, d + 30, d + 30}; });
}

}  // namespace tobrelle::dialog
