// tobrelle: the veils as an XScreenSaver display mode. Exit codes: 0 for every ordinary end (a
// signal, the window's end, Escape), 1 for a bad command line or a display, window or GLX set-up
// that cannot be used, each with one line on stderr. A look setting out of its range is a warning
// on stderr, not an error.

#include <cstdio>
#include <string>
#include <vector>

#include "visual/display_mode/display_mode.h"
#include "visual/display_mode/mode_options.h"

int main(int argc, char** argv) {
  using namespace tobrelle::visual;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  const std::optional<ModeOptions> options = ParseModeOptions(arguments, problem);
  if (!options) {
    std::fprintf(stderr, "tobrelle: %s; %s\n", problem.c_str(), kModeUsage);
    return 1;
  }
  // A look setting that fell back to its default is said, and the mode draws on.
  for (const std::string& warning : options->warnings) std::fprintf(stderr, "tobrelle: %s\n", warning.c_str());
  if (options->help) {
    std::fputs(kModeHelp, stdout);
    return 0;
  }
  return RunDisplayMode(*options);
}
