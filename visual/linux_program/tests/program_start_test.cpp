/*
 * Runs ReadCommandLine on a made-up program, so that what it prints, where it prints it and the
 * exit code are tested apart from any real option table. ParseFake plays the parser and kFake
 * supplies the usage and help texts; each row of kCases gives a command line and the whole
 * ProgramStart expected from it. A second test looks at the option values handed back.
 */
#include "visual/linux_program/core/program_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tobrelle::visual {
namespace {

// A program of three options: -help, -version, and -n with a number, where "bad" warns and "x" refuses
// the line.
struct FakeOptions {
  bool help = false;
  bool version = false;
  int n = 0;
};

// Follows the contract ReadCommandLine relies on: a refusal returns nothing and sets `problem`,
// while a warning is added to the list and parsing goes on, so warnings gathered before a refusal
// are still reported.
std::optional<FakeOptions> ParseFake(const std::vector<std::string>& arguments, std::string& problem,
                                     std::vector<std::string>& warnings) {
  FakeOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "-help") {
      options.help = true;
    } else if (arguments[i] == "-version") {
      options.version = true;
    } else if (arguments[i] == "-n" && i + 1 < arguments.size()) {
      // Takes the value along with its option. A "-n" that comes last has no value, fails the
      // condition above and is refused as an unknown option.
      const std::string& value = arguments[++i];
      if (value == "bad") {
        warnings.push_back("bad value 'bad' for -n; using the default");
      } else if (value == "x") {
        problem = "bad value 'x' for -n";
        return std::nullopt;
      } else {
        options.n = std::stoi(value);
      }
    } else {
      problem = "unknown option '" + arguments[i] + "'";
      return std::nullopt;
    }
  }
  return options;
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// ProgramCommandLine.
const ProgramCommandLine<FakeOptions> kFake{.name = "fake",
                                            .parse = ParseFake,
                                            .usage = [] { return std::string("usage: fake [-n N] [-help]"); },
                                            .help = [] { return std::string("fake: the help\n"); }};

struct StartCase {
  const char* what;
  std::vector<std::string> arguments;
  bool run;
  int exitCode;
  const char* out;
  const char* err;
};

// Texts are compared whole, newlines included. In "-n bad -n x" the first value adds a warning and
// the second refuses the line, so stderr holds two lines and only the second carries the usage.
const StartCase kCases[] = {
    {"nothing given: run", {}, true, 0, "", ""},
    {"a value: run", {"-n", "3"}, true, 0, "", ""},
    {"a warning is a line of its own and the program runs", {"-n", "bad"}, true, 0, "",
     "fake: bad value 'bad' for -n; using the default\n"},
    {"help on stdout, 0", {"-help"}, false, 0, "fake: the help\n", ""},
    {"a warning before the help still goes to stderr", {"-n", "bad", "-help"}, false, 0, "fake: the help\n",
     "fake: bad value 'bad' for -n; using the default\n"},
    {"refused: the reason and the usage on one line, 1", {"-z"}, false, 1, "",
     "fake: unknown option '-z'; usage: fake [-n N] [-help]\n"},
    {"refused after a warning: both lines", {"-n", "bad", "-n", "x"}, false, 1, "",
     "fake: bad value 'bad' for -n; using the default\nfake: bad value 'x' for -n; usage: fake [-n N] [-help]\n"},
    {"the version on stdout, 0", {"-version"}, false, 0, "fake " TOBRELLE_PROJECT_VERSION "\n", ""},
    {"the version after a good option", {"-n", "3", "-version"}, false, 0, "fake " TOBRELLE_PROJECT_VERSION "\n", ""},
    {"the help where both are asked for", {"-version", "-help"}, false, 0, "fake: the help\n", ""},
    {"a refused line prints no version", {"-version", "-z"}, false, 1, "",
     "fake: unknown option '-z'; usage: fake [-n N] [-help]\n"},
    // the help is never printed for a line that is refused
    {"help and a refused option", {"-help", "-z"}, false, 1, "", "fake: unknown option '-z'; usage: fake [-n N] [-help]\n"},
};

TEST(ProgramStart, RunsPrintsTheHelpOrRefuses) {
  for (const StartCase& c : kCases) {
    std::optional<FakeOptions> options;
    const ProgramStart start = ReadCommandLine(kFake, c.arguments, options);
    EXPECT_EQ(start.run, c.run) << c.what;
    EXPECT_EQ(start.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(start.out, c.out) << c.what;
    EXPECT_EQ(start.err, c.err) << c.what;
    // Help and version lines were parsed too, so they leave options behind although nothing runs;
    // only a refused line, with exit code 1, leaves none.
    EXPECT_EQ(options.has_value(), c.run || c.exitCode == 0) << c.what;
  }
}

TEST(ProgramStart, TheOptionsReadAreTheOnesRun) {
  std::optional<FakeOptions> options;
  // Asserted rather than expected, because the next line dereferences the options. Both values are
  // parsed in turn, so the later 7 replaces the 5.
  ASSERT_TRUE(ReadCommandLine(kFake, {"-n", "5", "-n", "7"}, options).run);
  EXPECT_EQ(options->n, 7);
}

}  // namespace
}  // namespace tobrelle::visual
