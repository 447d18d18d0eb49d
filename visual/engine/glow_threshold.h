#pragma once
// The glow threshold of the veils, derived once per engine from its parameter record at the first
// update of any of its veils and kept from then on.

#include <cstdint>

namespace tobrelle::visual {

struct GlowThreshold {
  bool derived = false;
  float threshold = 0.0f;  // t: |n.z| at and above which a vertex does not glow (0.4)
  float inverse = 0.0f;    // 1 / t (2.5)

  void DeriveOnce(std::int32_t hundredths) {
    if (derived) return;
    threshold = static_cast<float>(hundredths) * 0.01f;
    inverse = 1.0f / threshold;
    derived = true;
  }
};

// Glow of a vertex whose (not renormalised) normal has z component nz: 1 where the sheet is seen
// edge-on (nz = 0), falling linearly to 0 at |nz| = t, 0 beyond.
inline float GlowIntensity(float nz, const GlowThreshold& glow) {
  const float magnitude = nz < 0.0f ? -nz : nz;
  float intensity = (glow.threshold - magnitude) * glow.inverse;
  if (intensity > 1.0f) intensity = 1.0f;
  if (intensity < 0.0f) intensity = 0.0f;
  return intensity;
}

}  // namespace tobrelle::visual
