#include "visual/engine/veil.h"

#include <cmath>

#include "visual/engine/hue_to_rgb.h"
#include "visual/engine/look_parameters.h"
#include "visual/engine/phase.h"
#include "visual/engine/vector3.h"

namespace tobrelle::visual {
namespace {

// r x 2 pi / 32767, as the factor the phases are drawn with.
constexpr float kPhasePerDraw = 0.00019175345f;
constexpr float kMaxDraw = static_cast<float>(RandomGenerator::kMaxDraw);

float NextDraw(RandomGenerator& random) { return static_cast<float>(random.Next()); }

Vector3 Difference(const VeilVertex& to, const VeilVertex& from) {
  return Vector3(to.x - from.x, to.y - from.y, to.z - from.z);
}

}  // namespace

Veil::Veil(const VisualParameters& parameters, RandomGenerator& random)
    : grid(parameters.gridSize) {
  if (grid.HasVertices()) strips.Allocate(grid.CellsPerSide());
  const float rateScale = static_cast<float>(parameters.waveRateScale);
  for (int k = 0; k < kWaveCount; ++k) {
    wavePhase[k] = NextDraw(random) * kPhasePerDraw;
    waveRate[k] = NextDraw(random) * (rateScale * 0.03f) / kMaxDraw + rateScale * 0.001f;
  }
  hue = NextDraw(random) / kMaxDraw;
  saturation = 0.1f + NextDraw(random) * 0.9f / kMaxDraw;
  // The colours drift with the chosen speed, so that a faster look is the same look sooner. At
  // the normal pace the factor is exactly 1 and the rates are the draws themselves.
  const float drift = ColourDriftFactor(parameters.swirlSpeed);
  hueRate = (NextDraw(random) * 0.1f / kMaxDraw - 0.05f) * drift;
  // Always positive at first: the saturation rises before it ever falls.
  saturationRate = (0.001f + NextDraw(random) * 0.04f / kMaxDraw) * drift;
  value = 1.0f;
}

void Veil::Update(float frameStep, const VisualParameters& parameters, GlowThreshold& glow) {
  glow.DeriveOnce(parameters.glowThreshold);

  for (int k = 0; k < kWaveCount; ++k) {
    wavePhase[k] = AdvancePhase(wavePhase[k], frameStep, waveRate[k]);
    waveValue[k] = std::cos(wavePhase[k]);
  }

  if (grid.HasVertices()) {
    // Every position first, so that all normals of this update see the same shape.
    UpdatePositions();
    UpdateIntensities(glow);
  }

  hue += frameStep * hueRate;
  if (hue < 0.0f) hue += 1.0f;
  if (hue > 1.0f) hue -= 1.0f;

  // Compared as floats, so a saturation standing at exactly 0.1 (or 1) turns round as well.
  saturation += frameStep * saturationRate;
  if (saturation <= 0.1f) {
    saturationRate = -saturationRate;
    saturation = 0.1f;
  }
  if (saturation >= 1.0f) {
    saturationRate = -saturationRate;
    saturation = 1.0f;
  }

  HueToRgb(hue, saturation, value, red, green, blue);
  if (grid.HasVertices()) strips.Pack(grid, red, green, blue);
}

void Veil::UpdatePositions() {
  const std::array<float, kWaveCount>& w = waveValue;
  const std::int32_t d = grid.CellsPerSide();
  for (std::int32_t i = 0; i <= d; ++i) {
    for (std::int32_t j = 0; j <= d; ++j) {
      VeilVertex& p = grid.At(i, j);
      const float u = p.u;
      const float v = p.v;
      const float r2 = p.r2;
      // Only z takes its constant wave at full size; x and y take half of theirs.
      p.x = w[0] * u * u * v + w[1] * r2 + 0.5f * w[2];
      p.y = w[3] * v * v * r2 + w[4] * u + 0.5f * w[5];
      p.z = w[6] * u * r2 * r2 + w[7] * v + w[8];
    }
  }
}

void Veil::UpdateIntensities(const GlowThreshold& glow) {
  const std::int32_t d = grid.CellsPerSide();
  for (std::int32_t i = 1; i < d; ++i) {
    for (std::int32_t j = 1; j < d; ++j) {
      Vector3 a = Difference(grid.At(i + 1, j), grid.At(i - 1, j));
      a.Normalize();
      Vector3 b = Difference(grid.At(i, j + 1), grid.At(i, j - 1));
      b.Normalize();
      // Not normalised again: its length is the sine of the angle between a and b, so a sheet
      // sheared out of square glows a little more.
      const Vector3 n = Cross(a, b);
      grid.At(i, j).intensity = GlowIntensity(n.z, glow);
    }
  }
}

void Veil::Draw(const ViewVolume& view) { strips.Draw(&view); }

}  // namespace tobrelle::visual
