#pragma once
// tobrelle's life: the window, the engine on it through GLX, and the loop that paces frames, follows
// the window and ends on a signal, the window's end or (for its own window) Escape, q or the close
// button.

#include "visual/display_mode/core/mode_options.h"
#include "visual/linux_program/core/program_end.h"

namespace tobrelle::visual {

// The exit code is 1, with one line on stderr, when there is no display, no such window, no usable GLX
// visual or no GLX context.
ProgramEnd RunDisplayMode(const ModeOptions& options);

}  // namespace tobrelle::visual
