#pragma once
// The visual program's parameter record. ApplyFixedParameters gives it its fixed values, and the
// look a user chose (look_parameters.h) may then change some of them, before the render set-up; after
// that only the trail-size exponent is lowered once, until the trail texture fits the window. All
// zero until ApplyFixedParameters has run.

#include <cstdint>

namespace tobrelle::visual {

struct VisualParameters {
  std::int32_t veilCount = 0;          // number of veils
  std::int32_t gridSize = 0;           // grid cells per side of a veil: (gridSize + 1)^2 vertices
  std::int32_t glowThreshold = 0;      // glow threshold in hundredths of |n.z| (40: 0.4)
  std::int32_t waveRateScale = 0;      // scale of the veil waves' rates
  std::int32_t trailStrength = 0;      // trail dimming in about hundredths (x kTrailBrightnessPerStrength)
  std::int32_t swirlSpeed = 0;         // integer multiplier of the seven oscillator speeds; in thirds,
                                       // of the veils' colour drift (3: as drawn)
  std::int32_t trailSizeExponent = 0;  // power of two of the trail image's side, at most 11

  friend bool operator==(const VisualParameters&, const VisualParameters&) = default;
};

// The trail image's brightness for each unit of trailStrength, a little under a hundredth (1/101), so
// that even the strongest trail of 100 dims a little on every frame and the old image fades away.
inline constexpr float kTrailBrightnessPerStrength = 0.00990099f;

// The values ApplyFixedParameters writes.
inline constexpr VisualParameters kFixedVisualParameters{
    .veilCount = 3,
    .gridSize = 25,
    .glowThreshold = 40,
    .waveRateScale = 15,
    .trailStrength = 90,
    .swirlSpeed = 3,
    .trailSizeExponent = 8,
};

}  // namespace tobrelle::visual
