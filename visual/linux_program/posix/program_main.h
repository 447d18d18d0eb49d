#pragma once
// The main of a Linux program that draws the veils: its command line read (program_start.h), its run,
// and its end: the exit code, or death by the termination signal that ended the run, once everything
// is cleaned up, so that whoever waits for it sees it killed by that signal.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "visual/linux_program/core/program_end.h"
#include "visual/linux_program/core/program_start.h"
#include "visual/linux_program/posix/termination_signals.h"

namespace tobrelle::visual {

template <typename Options>
int RunProgramMain(const ProgramCommandLine<Options>& program, ProgramEnd (*run)(const Options&), int argc,
                   char** argv) {
  std::optional<Options> options;
  const ProgramStart start = ReadCommandLine(program, std::vector<std::string>(argv + 1, argv + argc), options);
  std::fputs(start.err.c_str(), stderr);
  std::fputs(start.out.c_str(), stdout);
  if (!start.run) return start.exitCode;
  const ProgramEnd end = run(*options);
  if (end.signal != 0) DieBySignal(end.signal);
  return end.exitCode;
}

}  // namespace tobrelle::visual
