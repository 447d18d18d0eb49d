#pragma once
// tobrelle's life: the window, the engine on it through GLX, and the loop that paces frames, follows
// the window and ends on a signal, the window's end or (for its own window) Escape, q or the close
// button.

#include "visual/display_mode/mode_options.h"

namespace tobrelle::visual {

struct ModeEnd {
  int exitCode = 0;  // 0 for every ordinary end, 1 with one line on stderr when there is no display,
                     // no such window, no usable GLX visual or no GLX context
  int signal = 0;    // the termination signal that ended it (everything is cleaned up by then), or 0
};

ModeEnd RunDisplayMode(const ModeOptions& options);

}  // namespace tobrelle::visual
