#pragma once
// What a Linux program's command line leads to before anything is opened: run, print the help or the
// version, or refuse the line. Written once for tobrelle and tobrelle-wayland, so that both say the same
// things in the same places: each warning as a line of its own on stderr, a refused line with the usage
// and 1, the help or the version on stdout and 0 (the help where both are asked for).

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visual/linux_program/core/program_version.h"

namespace tobrelle::visual {

// A program's command line: its name as its lines start, the parser of its table, and the texts made
// from that table.
template <typename Options>
struct ProgramCommandLine {
  std::string_view name;
  std::optional<Options> (*parse)(const std::vector<std::string>& arguments, std::string& problem,
                                  std::vector<std::string>& warnings);
  std::string (*usage)();
  std::string (*help)();
};

struct ProgramStart {
  bool run = false;  // go on with `options`; otherwise end with `exitCode`
  int exitCode = 0;
  std::string out;   // for standard output
  std::string err;   // for standard error, whole lines
};

template <typename Options>
  requires requires(Options options) {
    { options.help } -> std::convertible_to<bool>;
    { options.version } -> std::convertible_to<bool>;
  }
ProgramStart ReadCommandLine(const ProgramCommandLine<Options>& program, const std::vector<std::string>& arguments,
                             std::optional<Options>& options) {
  const std::string name(program.name);
  ProgramStart start;
  std::string problem;
  std::vector<std::string> warnings;
  options = program.parse(arguments, problem, warnings);
  for (const std::string& warning : warnings) start.err += name + ": " + warning + "\n";
  if (!options) {
    start.err += name + ": " + problem + "; " + program.usage() + "\n";
    start.exitCode = 1;
    return start;
  }
  if (options->help) {
    start.out = program.help();
    return start;
  }
  if (options->version) {
    start.out = VersionLine(program.name);
    return start;
  }
  start.run = true;
  return start;
}

}  // namespace tobrelle::visual
