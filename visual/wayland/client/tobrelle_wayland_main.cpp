// tobrelle-wayland: the veils over every output of a Wayland desktop. Exit codes: 0 when a person's input
// ends it, death by the signal itself for SIGTERM, SIGINT and SIGHUP (after cleaning up), 1 for an unknown
// option or a compositor it cannot cover, each with one line on stderr. A bad number, or a look setting
// out of its range, is one warning line, and it runs with the default.

#include "visual/linux_program/posix/program_main.h"
#include "visual/wayland/client/wayland_saver.h"
#include "visual/wayland/core/wayland_options.h"

int main(int argc, char** argv) {
  using namespace tobrelle::visual;
  const ProgramCommandLine<WaylandOptions> commandLine{
      .name = "tobrelle-wayland", .parse = ParseWaylandOptions, .usage = WaylandUsage, .help = WaylandHelp};
  return RunProgramMain(commandLine, RunWaylandSaver, argc, argv);
}
