#pragma once
// How a Linux program's run ended: the one record tobrelle and tobrelle-wayland hand back to their main.

namespace tobrelle::visual {

struct ProgramEnd {
  int exitCode = 0;  // 0 for every ordinary end, 1 with one line on stderr when it cannot run
  int signal = 0;    // the termination signal that ended it (everything is cleaned up by then), or 0
};

}  // namespace tobrelle::visual
