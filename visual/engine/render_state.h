#pragma once
// What the render set-up creates and the frame routine uses. The rendering context itself (and
// whatever the window system needs for it) belongs to the RenderPlatform; the record keeps only
// whether it was created, so that the teardown releases exactly what the set-up took.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "visual/engine/veil.h"

namespace tobrelle::visual {

struct Viewport {
  std::int32_t x = 0;  // pixels
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct RenderState {
  bool renderingContextCreated = false;
  // True from a complete set-up to the teardown; frames are drawn only then. A set-up that could
  // not obtain the trail pixel buffer leaves it false, so the window stays black.
  bool ready = false;

  Viewport windowViewport;   // the client rectangle at set-up
  float aspectRatio = 0.0f;  // client width / height
  std::int32_t trailSize = 0;          // T: side of the square trail image, pixels, <= 2048
  std::uint32_t trailTexture = 0;      // GL texture name of the T x T RGB trail image
  // T x T x 3 bytes, RGB rows packed without gaps: zero at set-up, the trail texture's first,
  // black image; then every trail pass reads its square back through it into the texture.
  std::unique_ptr<std::uint8_t[]> trailPixels;

  // veilCount veils, built in index order; none when the array itself could not be allocated.
  std::unique_ptr<std::optional<Veil>[]> veils;
  std::int32_t veilCount = 0;

  std::array<float, 4> motionSpeed{};    // rad/s: spin, shift x, shift y, shift z
  std::array<float, 3> envelopeSpeed{};  // rad/s
};

}  // namespace tobrelle::visual
