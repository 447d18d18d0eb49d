#pragma once
// One glowing, translucent sheet: a vertex grid bent by nine cosine waves. A vertex glows by how
// nearly edge-on the sheet is seen there; the whole veil has one colour that drifts around the
// hue circle and swings between pale and saturated.
//
// Units: positions in model units (the sheet spans roughly -3.5 ... 3.5), phases in radians,
// rates per second, time steps in seconds.

#include <array>
#include <cstdint>

#include "visual/engine/glow_threshold.h"
#include "visual/engine/random_generator.h"
#include "visual/engine/veil_grid.h"
#include "visual/engine/veil_strips.h"
#include "visual/engine/visual_parameters.h"

namespace tobrelle::visual {

class Veil {
 public:
  static constexpr int kWaveCount = 9;

  // Reads gridSize and waveRateScale and takes 22 draws from `random`: a phase and a rate per
  // wave, then hue, saturation, hue rate and saturation rate. Positions and colour are left to
  // the first Update, which always comes before the first Draw. The draws are taken even when
  // the grid or its strips could not be allocated, so the veils after this one look the same
  // either way.
  Veil(const VisualParameters& parameters, RandomGenerator& random);
  Veil(const Veil&) = delete;
  Veil& operator=(const Veil&) = delete;

  // Advances the veil by frameStep seconds (>= 0): waves, positions, interior intensities, hue,
  // saturation and colour, and packs the strips Draw hands OpenGL. The first update of any of the
  // engine's veils derives `glow` from GlowThreshold.
  void Update(float frameStep, const VisualParameters& parameters, GlowThreshold& glow);

  // Draws the sheet as the last Update left it, gridSize triangle strips with the current
  // blending (veil_strips.h), in its vertex colours: needs a current OpenGL context with texturing
  // off, the set-up's model-view translation and the projection `view` describes. Leaves the
  // current colour changed.
  void Draw(const ViewVolume& view);

  // State, in the order the veil keeps it.
  VeilGrid grid;
  std::array<float, kWaveCount> waveValue{};  // cos(wavePhase), recomputed by every update
  std::array<float, kWaveCount> wavePhase{};  // radians, 0 ... 2 pi
  std::array<float, kWaveCount> waveRate{};   // radians per second, positive
  float hue = 0.0f;                           // 0 ... 1 around the colour circle
  float saturation = 0.0f;                    // 0.1 ... 1
  float value = 1.0f;                         // brightness factor of the colour
  float red = 0.0f;                           // HueToRgb(hue, saturation, value)
  float green = 0.0f;
  float blue = 0.0f;
  float hueRate = 0.0f;         // per second, -0.05 ... 0.05
  float saturationRate = 0.0f;  // per second, magnitude 0.001 ... 0.041; flips at the bounds
  VeilStrips strips;            // what Draw hands OpenGL, packed by every update

 private:
  void UpdatePositions();
  void UpdateIntensities(const GlowThreshold& glow);
};

}  // namespace tobrelle::visual
