#pragma once
// tobrelle-wayland's life: the connection to the compositor, a cover on every output (followed as
// outputs come and go), the seat whose input ends it or uncovers, the idle wait of --idle, and the
// loop that paces every cover's frames and ends on a termination signal.

#include "visual/linux_program/core/program_end.h"
#include "visual/wayland/core/wayland_options.h"

namespace tobrelle::visual {

// The exit code is 0 for a person's input, 1 with one line on stderr when it cannot run.
ProgramEnd RunWaylandSaver(const WaylandOptions& options);

}  // namespace tobrelle::visual
