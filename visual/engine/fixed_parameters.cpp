#include "visual/engine/visual_engine.h"

#include "packaging/program_names.h"

namespace tobrelle::visual {

void ApplyFixedParameters(VisualEngine& engine, RenderPlatform& window) {
  engine.parameters = kFixedVisualParameters;
  // The shell's show mode runs exactly as long as a window with this title exists.
  window.SetWindowTitle(TOBRELLE_VISUAL_WINDOW_TITLE);
}

}  // namespace tobrelle::visual
