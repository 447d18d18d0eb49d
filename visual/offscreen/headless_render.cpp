#include "visual/offscreen/headless_render.h"

#include "visual/engine/visual_engine.h"
#include "visual/offscreen/offscreen_render_platform.h"

namespace tobrelle::visual {

std::vector<std::uint8_t> RenderHeadless(const HeadlessRenderRequest& request,
                                         const LookSettings& look) {
  OffscreenRenderPlatform window(request.width, request.height, request.seed);
  VisualEngine engine;
  ApplyFixedParameters(engine, window);
  ApplyLook(look, engine.parameters);
  SetUpRendering(engine, window);
  std::vector<std::uint8_t> frame;
  if (window.ContextIsCurrent()) {
    std::uint32_t clock = 0;
    for (std::int32_t k = 0; k < request.frames; ++k) {
      window.SetClock(clock);
      DrawFrame(engine, window);
      clock += request.stepMs;  // wraps like the millisecond counter
    }
    frame = window.ReadFinishedFrame();
  }
  TearDownRendering(engine, window);
  return frame;
}

}  // namespace tobrelle::visual
