#pragma once
// A built program run to its end as a shell would run it, with what it wrote to standard output and
// standard error: for the tests of what a command line alone does (--version), which need no display.

#include <string>
#include <vector>

namespace tobrelle::visual {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not end by itself
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace tobrelle::visual
