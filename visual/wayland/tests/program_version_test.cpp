// tobrelle-wayland --version, as a shell runs it: the project's version on standard output and 0,
// before any compositor is asked for.

#include <gtest/gtest.h>

#include <string>

#include "visual/linux_program/tests/program_run.h"
#include "visual/wayland/core/wayland_options.h"

namespace tobrelle::visual {
namespace {

TEST(WaylandVersion, PrintsTheProjectsVersionAndEndsWith0WithoutACompositor) {
  for (const char* option : {"-version", "--version"}) {
    const ProgramRun run = RunProgram(TOBRELLE_WAYLAND_PROGRAM, {option});
    EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err;
    EXPECT_EQ(run.out, "tobrelle-wayland " TOBRELLE_PROJECT_VERSION "\n") << option;
    EXPECT_EQ(run.err, "") << option;
  }
}

TEST(WaylandVersion, TheHelpListsIt) {
  EXPECT_NE(WaylandHelp().find("  -version "), std::string::npos);
}

}  // namespace
}  // namespace tobrelle::visual
