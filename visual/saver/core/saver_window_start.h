#pragma once
// What a saver window does while it is being created, in this order: it takes the title by which the
// shell knows the visual program, lowers its thread's priority, and sets the veils up. The shell's show
// mode runs exactly as long as a top-level window with this title exists, so the title comes before
// anything that could fail and stays whatever the set-up answers.

#include "common/program_names.h"
#include "visual/engine/render_platform.h"
#include "visual/engine/visual_engine.h"

namespace tobrelle::visual {

inline constexpr char kVisualWindowTitle[] = TOBRELLE_VISUAL_WINDOW_TITLE;

// The two things of the window system that the start asks for besides the engine's platform.
class SaverWindowStartSystem {
 public:
  virtual ~SaverWindowStartSystem() = default;
  virtual void SetWindowTitle(const char* title) = 0;  // SetWindowTextA
  virtual void LowerThreadPriority() = 0;              // THREAD_PRIORITY_LOWEST: the veils yield
};

// `parameters`: the record the veils are set up from (the fixed one with the user's look over it).
RenderSetUpResult StartSaverWindow(SaverWindowStartSystem& system, VisualEngine& engine, RenderPlatform& window,
                                   const VisualParameters& parameters = kFixedVisualParameters);

}  // namespace tobrelle::visual
