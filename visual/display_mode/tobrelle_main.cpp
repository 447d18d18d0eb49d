// tobrelle: the veils as an XScreenSaver display mode. Exit codes: 0 for an ordinary end (the window's
// end, Escape, q), death by the signal itself for SIGTERM, SIGINT and SIGHUP (after cleaning up), 1 for
// an unknown option or a display, window or GLX set-up that cannot be used, each with one line on
// stderr. A bad number, or a look setting out of its range, is one
// warning line, and the mode runs with the default.

#include <cstdio>
#include <string>
#include <vector>

#include "visual/display_mode/display_mode.h"
#include "visual/display_mode/mode_options.h"
#include "visual/display_mode/termination_signals.h"

int main(int argc, char** argv) {
  using namespace tobrelle::visual;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  std::vector<std::string> warnings;
  const std::optional<ModeOptions> options = ParseModeOptions(arguments, problem, warnings);
  for (const std::string& warning : warnings) std::fprintf(stderr, "tobrelle: %s\n", warning.c_str());
  if (!options) {
    std::fprintf(stderr, "tobrelle: %s; %s\n", problem.c_str(), ModeUsage().c_str());
    return 1;
  }
  if (options->help) {
    std::fputs(ModeHelp().c_str(), stdout);
    return 0;
  }
  const ModeEnd end = RunDisplayMode(*options);
  if (end.signal != 0) DieBySignal(end.signal);
  return end.exitCode;
}
