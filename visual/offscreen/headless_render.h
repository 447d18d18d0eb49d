#pragma once
// What tobrelle-render does: the visual program's frames in a window of a given size, with the
// seed and the clock under the caller's control instead of the time of day.

#include <cstdint>
#include <vector>

#include "common/look/look_settings.h"

namespace tobrelle::visual {

struct HeadlessRenderRequest {
  std::uint32_t seed = 1;         // what the set-up reads as seconds since 1970
  std::int32_t width = 640;       // client area, pixels
  std::int32_t height = 480;
  std::int32_t frames = 200;      // DrawFrame calls, >= 1
  std::uint32_t stepMs = 16;      // clock advance between frames; the first frame has step 0
};

// The fixed parameters with the look over them and SetUpRendering (SetUpEngine), the frames, TearDownRendering. Returns the last frame
// as RGB bytes, rows from the top down (width x height x 3), or nothing when no OpenGL context
// could be made current.
// The look is applied over the fixed parameters.
std::vector<std::uint8_t> RenderHeadless(const HeadlessRenderRequest& request,
                                         const common::LookSettings& look = common::LookSettings{});

}  // namespace tobrelle::visual
