// tobrelle: the veils as an XScreenSaver display mode. Exit codes: 0 for an ordinary end (the window's
// end, Escape, q), death by the signal itself for SIGTERM, SIGINT and SIGHUP (after cleaning up), 1 for
// an unknown option or a display, window or GLX set-up that cannot be used, each with one line on
// stderr. A bad number, or a look setting out of its range, is one warning line, and the mode runs with
// the default.

#include "visual/display_mode/core/mode_options.h"
#include "visual/display_mode/x11/display_mode.h"
#include "visual/linux_program/posix/program_main.h"

int main(int argc, char** argv) {
  using namespace tobrelle::visual;
  const ProgramCommandLine<ModeOptions> commandLine{
      .name = "tobrelle", .parse = ParseModeOptions, .usage = ModeUsage, .help = ModeHelp};
  return RunProgramMain(commandLine, RunDisplayMode, argc, argv);
}
