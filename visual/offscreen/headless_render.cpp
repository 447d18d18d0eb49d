/*
 * Draws a run of frames into an offscreen window and keeps the last ones as RGB pictures.
 * RenderHeadless is the same run with a count of 1. The clock comes from the request alone, so no
 * real time enters the run.
 */
#include "visual/offscreen/headless_render.h"

#include <utility>

#include "visual/engine/look_parameters.h"
#include "visual/engine/visual_engine.h"
#include "visual/host/core/engine_host.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {

std::vector<std::uint8_t> RenderHeadless(const HeadlessRenderRequest& request,
                                         const common::LookSettings& look) {
  std::vector<std::vector<std::uint8_t>> frames = RenderHeadlessLastFrames(request, 1, look);
  return frames.empty() ? std::vector<std::uint8_t>{} : std::move(frames.back());
}

std::vector<std::vector<std::uint8_t>> RenderHeadlessLastFrames(const HeadlessRenderRequest& request, std::int32_t count,
                                                                const common::LookSettings& look) {
  OffscreenRenderPlatform window(request.width, request.height);
  VisualEngine engine;
  std::vector<std::vector<std::uint8_t>> kept;
  // Short of memory for the trail image, the frames are drawn as the window would show them: black.
  if (SetUpEngine(engine, window, request.seed, ParametersWithLook(look)) != RenderSetUpResult::NoContext) {
    std::uint32_t clock = 0;
    for (std::int32_t k = 0; k < request.frames; ++k) {
      // Reckoned afresh from k, so rounding never adds up: at 60 frames a second k = 1, 2, 3 give
      // 16, 33 and 50 ms. The 64-bit product keeps k x 1000 from overflowing.
      if (request.framesPerSecond != 0) {
        // Wraps like the millisecond counter.
        clock = static_cast<std::uint32_t>(std::uint64_t{static_cast<std::uint32_t>(k)} * 1000 / request.framesPerSecond);
      }
      DrawFrame(engine, window, clock);
      if (request.framesPerSecond == 0) clock += request.stepMs;  // wraps like the millisecond counter
      // With 200 frames and a count of 1 only k = 199 is kept; a count above the number of frames
      // keeps them all.
      if (k >= request.frames - count) kept.push_back(window.ReadFinishedFrame());
    }
  }
  // Reached without a context too, when `kept` is still empty.
  TearDownRendering(engine, window);
  return kept;
}

}  // namespace tobrelle::visual
