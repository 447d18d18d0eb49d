#pragma once
// The look a user may choose: how many veils, how long their trails last, how fast they swirl
// and drift, how much they glow at their edges. Each setting is one field of the parameter
// record (or, for the speed, two), and its default is exactly the value ApplyFixedParameters
// writes, so a look left at its defaults draws the very frames of the fixed record.
//
// Platform-free: the settings file on Windows, the options on Linux and tobrelle-render all read
// their text into this record and hand it to ApplyLook.

#include <cstdint>

#include "visual/engine/visual_parameters.h"

namespace tobrelle::visual {

struct LookSettings {
  std::int32_t veils = 3;   // VeilCount
  std::int32_t trail = 90;  // TrailStrength: trail brightness per frame, trail x 0.00990099
  // SwirlSpeed, in thirds of the normal pace (3): the trail's swirl and drift, and, scaled with
  // it, the veils' waves (WaveRateScale 5 x speed) and their colour drift.
  std::int32_t speed = 3;
  std::int32_t glow = 40;   // GlowThreshold: |n.z| in hundredths below which a vertex glows

  friend bool operator==(const LookSettings&, const LookSettings&) = default;
};

// The values a setting may take, both ends included; any other value falls back to `fallback`.
struct LookRange {
  std::int32_t low;
  std::int32_t high;
  std::int32_t fallback;

  bool Holds(std::int64_t value) const { return value >= low && value <= high; }
  std::int32_t Or(std::int64_t value) const {
    return Holds(value) ? static_cast<std::int32_t>(value) : fallback;
  }
};

// One veil to six. Sheets add up: six are already bright, more would wash the screen out.
inline constexpr LookRange kVeilsRange{1, 6, 3};
// A trail brightness of 0.50 to 0.94 a frame (the default 0.89): at 0.5 a trail is gone within
// a few frames; beyond 0.94 the trail image fades slower than the veils feed it and the screen
// fills up with colour, and its 8-bit texels stop fading at ever brighter levels (a texel stays
// where dimming moves it by less than half a step: below 0.5 / (1 - b), 8 at 0.94); 101 would
// never fade at all.
inline constexpr LookRange kTrailRange{50, 95, 90};
// A third of the normal pace to three times it.
inline constexpr LookRange kSpeedRange{1, 9, 3};
// Thin edges (10) to wide ones (60): the more of a sheet glows, the more the veils add up, and
// beyond 60 the trail image of three veils is mostly full colour and white.
inline constexpr LookRange kGlowRange{10, 60, 40};

inline constexpr LookSettings kDefaultLook{};

// The speed of the fixed record, which the veils' wave rates and colour drift are relative to.
inline constexpr std::int32_t kNormalSpeed = 3;
// WaveRateScale per step of speed (15 at the normal pace).
inline constexpr std::int32_t kWaveRateScalePerSpeed = 5;

// Every field inside its range; a field outside falls back to its default.
LookSettings WithinRanges(const LookSettings& look);

// Writes the look into the record ApplyFixedParameters filled: VeilCount, TrailStrength,
// SwirlSpeed, WaveRateScale and GlowThreshold. A field out of range writes its default.
void ApplyLook(const LookSettings& look, VisualParameters& parameters);

// The fixed record with the look written into it: what a host hands the engine's set-up.
VisualParameters ParametersWithLook(const LookSettings& look);

// The factor the veils' colour drift (hue and saturation rates) is scaled by at this speed:
// exactly 1 at the normal pace, exactly 2 at twice it.
inline float ColourDriftFactor(std::int32_t swirlSpeed) {
  return static_cast<float>(swirlSpeed) / static_cast<float>(kNormalSpeed);
}

}  // namespace tobrelle::visual
