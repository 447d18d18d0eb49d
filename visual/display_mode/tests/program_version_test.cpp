// tobrelle --version, as a shell runs it: the project's version on standard output and 0, before any
// display is opened.

#include <gtest/gtest.h>

#include <string>

#include "visual/display_mode/core/mode_options.h"
#include "visual/linux_program/tests/program_run.h"

namespace tobrelle::visual {
namespace {

TEST(TobrelleVersion, PrintsTheProjectsVersionAndEndsWith0WithoutADisplay) {
  for (const char* option : {"-version", "--version"}) {
    const ProgramRun run = RunProgram(TOBRELLE_MODE_PROGRAM, {option, "-display", ":nothing-here"});
    EXPECT_EQ(run.exitCode, 0) << option << ": " << run.err;
    EXPECT_EQ(run.out, "tobrelle " TOBRELLE_PROJECT_VERSION "\n") << option;
    EXPECT_EQ(run.err, "") << option;
  }
  const ProgramRun refused = RunProgram(TOBRELLE_MODE_PROGRAM, {"-version", "-bogus"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
}

TEST(TobrelleVersion, TheHelpListsIt) {
  EXPECT_NE(ModeHelp().find("  -version "), std::string::npos);
}

}  // namespace
}  // namespace tobrelle::visual
