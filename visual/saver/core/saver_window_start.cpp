/*
 * Titles the window and lowers the thread's priority before the engine is set up, and returns that
 * result unchanged, so a failure undoes neither.
 */
#include "visual/saver/core/saver_window_start.h"

#include "visual/host/core/engine_host.h"

namespace tobrelle::visual {

RenderSetUpResult StartSaverWindow(SaverWindowStartSystem& system, VisualEngine& engine, RenderPlatform& window,
                                   std::uint32_t seed, const VisualParameters& parameters) {
  system.SetWindowTitle(kVisualWindowTitle);
  system.LowerThreadPriority();
  return SetUpEngine(engine, window, seed, parameters);
}

}  // namespace tobrelle::visual
