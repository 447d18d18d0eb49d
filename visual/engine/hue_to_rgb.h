#pragma once
// Conversion of a veil's colour from the hue circle to red, green and blue.

namespace tobrelle::visual {

// hue: position on the colour circle, 0 ... 1 (1 is treated as the last sector, not as 0);
// saturation: 0 (white) ... 1 (pure colour); value: brightness factor.
// Nothing is clamped: a hue of exactly 1 gives a blue of about -0.000002, which OpenGL clamps
// to 0 when the colour is drawn.
void HueToRgb(float hue, float saturation, float value, float& red, float& green, float& blue);

}  // namespace tobrelle::visual
