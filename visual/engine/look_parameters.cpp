#include "visual/engine/look_parameters.h"

#include "common/look/look_fields.h"

namespace tobrelle::visual {

static_assert(common::kDefaultLook.veils == kFixedVisualParameters.VeilCount);
static_assert(common::kDefaultLook.trail == kFixedVisualParameters.TrailStrength);
static_assert(common::kDefaultLook.speed == kFixedVisualParameters.SwirlSpeed);
static_assert(common::kNormalSpeed * kWaveRateScalePerSpeed == kFixedVisualParameters.WaveRateScale);
static_assert(common::kDefaultLook.glow == kFixedVisualParameters.GlowThreshold);

void ApplyLook(const common::LookSettings& look, VisualParameters& parameters) {
  const common::LookSettings checked = common::WithinRanges(look);
  parameters.VeilCount = checked.veils;
  parameters.TrailStrength = checked.trail;
  parameters.SwirlSpeed = checked.speed;
  parameters.WaveRateScale = checked.speed * kWaveRateScalePerSpeed;
  parameters.GlowThreshold = checked.glow;
}

VisualParameters ParametersWithLook(const common::LookSettings& look) {
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(look, parameters);
  return parameters;
}

}  // namespace tobrelle::visual
