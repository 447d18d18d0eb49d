#pragma once
// Twips: the shell's layout unit, 1/1440 inch. A screen has its own twips per pixel, separately across
// and down (15 at 96 dots per inch, 12 at 120), so a window laid out in twips keeps its physical size.

#include <cstdint>

namespace tobrelle::toolkit {

inline constexpr int kTwipsPerInch = 1440;

struct TwipsPerPixel {
  double x = 15.0;
  double y = 15.0;
};

// From the screen's dots per inch across and down; a DPI of 0 or less (a failed query) counts as 96.
TwipsPerPixel TwipsPerPixelFromDpi(int dpiX, int dpiY);

// Pixels to twips and back, rounded to the nearest whole unit (a half away from zero).
int PixelsToTwips(int pixels, double twipsPerPixel);
int TwipsToPixels(int twips, double twipsPerPixel);

// A pixel extent carried into twips held as a 16-bit signed integer, rounded to the nearest twip and
// clamped into the 16-bit range rather than wrapped.
int16_t PixelsToTwips16(int pixels, double twipsPerPixel);

}  // namespace tobrelle::toolkit
