/*
 * Converts between pixels and twips by a per-axis scale, which TwipsPerPixelFromDpi derives from
 * the DPI and the other functions take as an argument.
 */
#include "shell/toolkit/core/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tobrelle::toolkit {

namespace {
double TwipsPerPixelFromOneDpi(int dpi) {
  if (dpi <= 0) dpi = 96;
  return static_cast<double>(kTwipsPerInch) / dpi;
}
}  // namespace

TwipsPerPixel TwipsPerPixelFromDpi(int dpiX, int dpiY) {
  return {TwipsPerPixelFromOneDpi(dpiX), TwipsPerPixelFromOneDpi(dpiY)};
}

int PixelsToTwips(int pixels, double twipsPerPixel) {
  // At 192 DPI a pixel is 7.5 twips, so one pixel gives 8.
  return static_cast<int>(std::lround(pixels * twipsPerPixel));
}

int TwipsToPixels(int twips, double twipsPerPixel) {
  if (twipsPerPixel <= 0) return 0;
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

int16_t PixelsToTwips16(int pixels, double twipsPerPixel) {
  // Rounded and clamped while still a double: 3000 pixels at 15 make 45000, which becomes 32767.
  const double twips = std::round(pixels * twipsPerPixel);
  const double clamped = std::clamp(twips, static_cast<double>(std::numeric_limits<int16_t>::min()),
                                    static_cast<double>(std::numeric_limits<int16_t>::max()));
  return static_cast<int16_t>(clamped);
}

}  // namespace tobrelle::toolkit
