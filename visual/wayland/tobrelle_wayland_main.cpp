// tobrelle-wayland: the veils over every output of a Wayland desktop. Exit codes: 0 when a person's input
// ends it, death by the signal itself for SIGTERM, SIGINT and SIGHUP (after cleaning up), 1 for an unknown
// option or a compositor it cannot cover, each with one line on stderr. A bad number, or a look setting
// out of its range, is one warning line, and it runs with the default.

#include <cstdio>
#include <string>
#include <vector>

#include "visual/display_mode/termination_signals.h"
#include "visual/wayland/wayland_options.h"
#include "visual/wayland/wayland_saver.h"

int main(int argc, char** argv) {
  using namespace tobrelle::visual;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string problem;
  std::vector<std::string> warnings;
  const std::optional<WaylandOptions> options = ParseWaylandOptions(arguments, problem, warnings);
  for (const std::string& warning : warnings) std::fprintf(stderr, "tobrelle-wayland: %s\n", warning.c_str());
  if (!options) {
    std::fprintf(stderr, "tobrelle-wayland: %s; %s\n", problem.c_str(), WaylandUsage().c_str());
    return 1;
  }
  if (options->help) {
    std::fputs(WaylandHelp().c_str(), stdout);
    return 0;
  }
  const SaverEnd end = RunWaylandSaver(*options);
  if (end.signal != 0) DieBySignal(end.signal);
  return end.exitCode;
}
