#pragma once
// The look a user chose (common/look/look_settings.h) written into the engine's parameter record: each
// setting is one field of the record (or, for the speed, two), and each default is the fixed record's
// value, so that the default look draws the very frames of ApplyFixedParameters' record.

#include <cstdint>

#include "common/look/look_settings.h"
#include "visual/engine/visual_parameters.h"

namespace tobrelle::visual {

// waveRateScale per step of speed (15 at the normal pace).
inline constexpr std::int32_t kWaveRateScalePerSpeed = 5;

// Writes the look into the record ApplyFixedParameters filled: veilCount, trailStrength,
// swirlSpeed, waveRateScale, glowThreshold and trailSizeExponent (which the set-up still lowers to fit
// the window). A field out of range writes its default.
void ApplyLook(const common::LookSettings& look, VisualParameters& parameters);

// The fixed record with the look written into it: what a host hands the engine's set-up.
VisualParameters ParametersWithLook(const common::LookSettings& look);

// The factor the veils' colour drift (hue and saturation rates) is scaled by at this speed:
// exactly 1 at the normal pace, exactly 2 at twice it.
inline float ColourDriftFactor(std::int32_t swirlSpeed) {
  return static_cast<float>(swirlSpeed) / static_cast<float>(common::kNormalSpeed);
}

}  // namespace tobrelle::visual
