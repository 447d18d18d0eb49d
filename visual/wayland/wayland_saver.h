#pragma once
// tobrelle-wayland's life: the connection to the compositor, a cover on every output (followed as
// outputs come and go), the seat whose input ends it or uncovers, the idle wait of --idle, and the
// loop that paces every cover's frames and ends on a termination signal.

#include "visual/wayland/wayland_options.h"

namespace tobrelle::visual {

struct SaverEnd {
  int exitCode = 0;  // 0 for a person's input, 1 with one line on stderr when it cannot run
  int signal = 0;    // the termination signal that ended it (everything is cleaned up by then), or 0
};

SaverEnd RunWaylandSaver(const WaylandOptions& options);

}  // namespace tobrelle::visual
