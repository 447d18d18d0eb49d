#include "visual/engine/hue_to_rgb.h"

namespace tobrelle::visual {

void HueToRgb(float hue, float saturation, float value, float& red, float& green, float& blue) {
  // The sector bounds are six-digit decimals, not exact sixths. They are compared in double
  // precision, where a float hue of 0.166667f (0.16666699946...) still lies below 0.166667,
  // and subtracted as floats.
  const double h = hue;
  if (h < 0.166667) {
    red = 1.0f;
    green = 6.0f * hue;
    blue = 0.0f;
  } else if (h < 0.333333) {
    red = 1.0f - 6.0f * (hue - 0.166667f);
    green = 1.0f;
    blue = 0.0f;
  } else if (h < 0.5) {
    red = 0.0f;
    green = 1.0f;
    blue = 6.0f * (hue - 0.333333f);
  } else if (h < 0.666667) {
    red = 0.0f;
    green = 1.0f - 6.0f * (hue - 0.5f);
    blue = 1.0f;
  } else if (h < 0.833333) {
    red = 6.0f * (hue - 0.666667f);
    green = 0.0f;
    blue = 1.0f;
  } else {
    red = 1.0f;
    green = 0.0f;
    blue = 1.0f - 6.0f * (hue - 0.833333f);
  }

  red = 1.0f - saturation * (1.0f - red);
  green = 1.0f - saturation * (1.0f - green);
  blue = 1.0f - saturation * (1.0f - blue);

  red = value * red;
  green = value * green;
  blue = value * blue;
}

}  // namespace tobrelle::visual
