/*
 * Checks a look's settings against their ranges and writes them over the engine's parameters, with
 * compile-time checks tying the defaults to the fixed record.
 */
#include "visual/engine/look_settings.h"

namespace tobrelle::visual {

static_assert(kDefaultLook.veils == kFixedVisualParameters.VeilCount);
static_assert(kDefaultLook.trail == kFixedVisualParameters.TrailStrength);
static_assert(kDefaultLook.speed == kFixedVisualParameters.SwirlSpeed);
static_assert(kNormalSpeed * kWaveRateScalePerSpeed == kFixedVisualParameters.WaveRateScale);
static_assert(kDefaultLook.glow == kFixedVisualParameters.GlowThreshold);
// A rejected value becomes its range's fallback, which must therefore equal the default look's
// value.
static_assert(kVeilsRange.fallback == kDefaultLook.veils && kTrailRange.fallback == kDefaultLook.trail &&
              kSpeedRange.fallback == kDefaultLook.speed && kGlowRange.fallback == kDefaultLook.glow);

LookSettings WithinRanges(const LookSettings& look) {
  // Each field is judged alone: veils 9 with glow 50 becomes veils 3 with glow 50.
  return LookSettings{
      .veils = kVeilsRange.Or(look.veils),
      .trail = kTrailRange.Or(look.trail),
      .speed = kSpeedRange.Or(look.speed),
      .glow = kGlowRange.Or(look.glow),
  };
}

void ApplyLook(const LookSettings& look, VisualParameters& parameters) {
  const LookSettings checked = WithinRanges(look);
  parameters.VeilCount = checked.veils;
  parameters.TrailStrength = checked.trail;
  parameters.SwirlSpeed = checked.speed;
  // Uses the checked speed: 9 gives 45, while 10 is out of range, falls back to 3 and gives 15.
  parameters.WaveRateScale = checked.speed * kWaveRateScalePerSpeed;
  parameters.GlowThreshold = checked.glow;
}

VisualParameters ParametersWithLook(const LookSettings& look) {
  VisualParameters parameters = kFixedVisualParameters;
  ApplyLook(look, parameters);
  return parameters;
}

}  // namespace tobrelle::visual
