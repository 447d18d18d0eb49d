/*
 * Carries a chosen look into the engine's parameter record, range-checking it before any field is
 * written.
 */
#include "visual/engine/look_parameters.h"

#include "common/look/look_fields.h"

namespace tobrelle::visual {

// The build stops when a default and the fixed record differ, since an untouched look must leave
// that record unchanged.
static_assert(common::kDefaultLook.veils == kFixedVisualParameters.veilCount);
static_assert(common::kDefaultLook.trail == kFixedVisualParameters.trailStrength);
static_assert(common::kDefaultLook.speed == kFixedVisualParameters.swirlSpeed);
static_assert(common::kNormalSpeed * kWaveRateScalePerSpeed == kFixedVisualParameters.waveRateScale);
static_assert(common::kDefaultLook.glow == kFixedVisualParameters.glowThreshold);
static_assert(common::kDefaultLook.trailDetail == kFixedVisualParameters.trailSizeExponent);

void ApplyLook(const common::LookSettings& look, VisualParameters& parameters) {
  const common::LookSettings checked = common::WithinRanges(look);
  parameters.veilCount = checked.veils;
  parameters.trailStrength = checked.trail;
  parameters.swirlSpeed = checked.speed;
  // Derived from the checked speed, so waves and swirl keep their ratio: speed 6 gives 30.
  parameters.waveRateScale = checked.speed * kWaveRateScalePerSpeed;
  parameters.glowThreshold = checked.glow;
  parameters.trailSizeExponent = checked.trailDetail;
}

VisualParameters ParametersWithLook(const common::LookSettings& look) {
  // Starts from a copy, so fields the look does not cover keep their fixed values.
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(look, parameters);
  return parameters;
}

}  // namespace tobrelle::visual
