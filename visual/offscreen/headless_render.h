#pragma once
// What tobrelle-render does: the visual program's frames in a window of a given size, from the
// caller's seed and on a clock that the caller steps, instead of the time of day.

#include <cstdint>
#include <vector>

#include "common/look/look_settings.h"

namespace tobrelle::visual {

struct HeadlessRenderRequest {
  std::uint32_t seed = 1;         // of the random generator, as the set-up is handed it
  std::int32_t width = 640;       // client area, pixels
  std::int32_t height = 480;
  std::int32_t frames = 200;      // DrawFrame calls, >= 1
  std::uint32_t stepMs = 16;      // clock advance between frames; the first frame has step 0
  // When not 0, in place of stepMs: frame k at k x 1000 / framesPerSecond ms, rounded down, as the saver's
  // millisecond clock reads at that rate (8 and 9 ms apart at 120 frames a second).
  std::uint32_t framesPerSecond = 0;
};

// The set-up (SetUpEngine) from the fixed parameters with the look over them, the frames at 0, stepMs,
// 2 x stepMs ... milliseconds (or at framesPerSecond), TearDownRendering. Returns the last frame as RGB bytes, rows from the top
// down (width x height x 3), or nothing when no OpenGL context could be made current.
std::vector<std::uint8_t> RenderHeadless(const HeadlessRenderRequest& request,
                                         const common::LookSettings& look = common::LookSettings{});

// The same run, keeping its last `count` frames (oldest first; fewer when fewer were drawn), each read
// as RenderHeadless reads the last: one run for pictures compared a frame apart.
std::vector<std::vector<std::uint8_t>> RenderHeadlessLastFrames(const HeadlessRenderRequest& request, std::int32_t count,
                                                                const common::LookSettings& look = common::LookSettings{});

}  // namespace tobrelle::visual
