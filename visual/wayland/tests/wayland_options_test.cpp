/*
 * Checks how command lines become WaylandOptions, and what the help and usage texts say. Tables of
 * argument lists go through ParseWaylandOptions, which either gives the options, perhaps with
 * warnings, or gives nothing and names a problem. Accepted lines are compared field by field, and
 * unreadable drawing values are held against a second parse with the drawing rows alone. The last
 * test searches the two texts for option names and for words that must not be there.
 */
#include "visual/wayland/core/wayland_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "visual/command_line/option_table.h"
#include "visual/linux_program/core/drawing_option_rows.h"

namespace tobrelle::visual {
namespace {

// A command line and all it should give. A nullopt stands for an option not given, which differs
// from a given 0, as -delay 0 shows.
struct GoodCase {
  std::vector<std::string> arguments;
  std::optional<std::uint32_t> idleSeconds;
  bool showFps;
  std::optional<std::uint32_t> delayUs;
  std::optional<std::uint32_t> seed;
  common::LookSettings look;
  bool help;
};

// One dash or two are both read, and of -fps and -no-fps the later one wins. The longest --idle is
// 4294967 s, as 4 294 967 000 ms still fits in 32 bits. The look does not hold -speed as typed: 3
// is kept as 9.
const GoodCase kGoodCases[] = {
    {{}, std::nullopt, false, std::nullopt, std::nullopt, {}, false},
    {{"--idle", "300"}, 300u, false, std::nullopt, std::nullopt, {}, false},
    {{"-idle", "1"}, 1u, false, std::nullopt, std::nullopt, {}, false},
    {{"--idle", "4294967"}, 4294967u, false, std::nullopt, std::nullopt, {}, false},
    {{"-fps", "-delay", "0", "--seed", "7"}, std::nullopt, true, 0u, 7u, {}, false},
    {{"-fps", "-no-fps"}, std::nullopt, false, std::nullopt, std::nullopt, {}, false},
    {{"-veils", "1", "--trail", "50", "-speed", "3", "-glow", "60"}, std::nullopt, false, std::nullopt, std::nullopt,
     {.veils = 1, .trail = 50, .speed = 9, .glow = 60}, false},
    {{"--help"}, std::nullopt, false, std::nullopt, std::nullopt, {}, true},
};

TEST(WaylandOptions, ReadsItsOwnAndTheDisplayModesDrawingOptions) {
  for (std::size_t i = 0; i < std::size(kGoodCases); ++i) {
    const GoodCase& c = kGoodCases[i];
    std::string problem;
    std::vector<std::string> warnings;
    const std::optional<WaylandOptions> parsed = ParseWaylandOptions(c.arguments, problem, warnings);
    // Stops the test here, as the checks below read through the optional.
    ASSERT_TRUE(parsed) << i << ": " << problem;
    EXPECT_TRUE(warnings.empty()) << i;
    EXPECT_EQ(parsed->idleSeconds, c.idleSeconds) << i;
    EXPECT_EQ(parsed->showFps, c.showFps) << i;
    EXPECT_EQ(parsed->delayUs, c.delayUs) << i;
    EXPECT_EQ(parsed->seed, c.seed) << i;
    // The look is compared whole, so a setting the line does not name must keep its default.
    EXPECT_EQ(parsed->look, c.look) << i;
    EXPECT_EQ(parsed->help, c.help) << i;
  }
}

// The drawing options' rows alone, as every Linux program takes them.
std::optional<DrawingOptions> ParseDrawingOptions(const std::vector<std::string>& arguments,
                                                  std::vector<std::string>& warnings) {
  std::vector<OptionRow<DrawingOptions>> rows;
  // This table has no rows of the Wayland program's own, such as -idle, so only drawing options
  // can be put to it.
  AddDrawingOptionRows(rows, {});
  DrawingOptions parsed;
  std::string problem;
  if (!ParseOptions(rows, OptionDashes::OneOrTwo, arguments, parsed, problem, warnings)) return std::nullopt;
  return parsed;
}

// The same values draw the same warnings and the same fallbacks as in tobrelle, whose table takes the
// same rows.
TEST(WaylandOptions, WarnsAsTheDrawingOptionsDo) {
  // One value each that its row cannot take as given. These draw a warning and the program goes
  // on, whereas a bad --idle is refused.
  const std::vector<std::vector<std::string>> lines = {
      {"-veils", "9"}, {"--trail", "x"}, {"-seed", "-1"}, {"-delay", "99999999999"}, {"-speed", "0.1"}};
  for (const std::vector<std::string>& arguments : lines) {
    std::string waylandProblem;
    std::vector<std::string> waylandWarnings;
    const std::optional<WaylandOptions> wayland = ParseWaylandOptions(arguments, waylandProblem, waylandWarnings);
    std::vector<std::string> drawingWarnings;
    const std::optional<DrawingOptions> drawing = ParseDrawingOptions(arguments, drawingWarnings);
    ASSERT_TRUE(wayland && drawing) << arguments[0];
    // Without this count, two empty lists would pass as equal below.
    EXPECT_EQ(waylandWarnings.size(), 1u) << arguments[0];
    EXPECT_EQ(waylandWarnings, drawingWarnings) << arguments[0];
    // The fallbacks are held against each other, not against fixed values, so a changed default
    // needs no change here.
    EXPECT_EQ(wayland->look, drawing->look) << arguments[0];
    EXPECT_EQ(wayland->seed, drawing->seed) << arguments[0];
    EXPECT_EQ(wayland->delayUs, drawing->delayUs) << arguments[0];
  }
}

// A command line that must be refused; why is only printed when the check fails.
struct BadCase {
  std::vector<std::string> arguments;
  const char* why;
};

// 4294968 s is the first --idle too long: 4 294 968 000 ms is more than the 4 294 967 295 that 32
// bits hold.
const BadCase kBadCases[] = {
    {{"--idle"}, "no value"},
    {{"--idle", "0"}, "never idle long enough to mean anything: below 1"},
    {{"--idle", "4294968"}, "beyond the protocols' 32-bit milliseconds"},
    {{"--idle", "5s"}, "not digits"},
    {{"-root"}, "tobrelle's X window options are not this program's"},
    {{"-window-id", "7"}, "likewise"},
    {{"-bogus"}, "unknown"},
};

// A refusal has two halves: no options come back, and the problem is put into words.
TEST(WaylandOptions, RefusesWhatItCannotRead) {
  for (const BadCase& c : kBadCases) {
    std::string problem;
    std::vector<std::string> warnings;
    EXPECT_FALSE(ParseWaylandOptions(c.arguments, problem, warnings)) << c.why;
    EXPECT_FALSE(problem.empty()) << c.why;
  }
}

TEST(WaylandOptions, HelpNamesEveryOptionAndUsageTheOnesThatChangeSomething) {
  const std::string help = WaylandHelp();
  const std::string usage = WaylandUsage();
  for (const char* name : {"-idle", "-fps", "-no-fps", "-delay", "-seed", "-veils", "-trail", "-speed", "-glow",
                           "-trail-detail", "-help", "-version"}) {
    // The space after the name keeps -trail-detail from passing for -trail.
    EXPECT_NE(help.find(std::string(name) + " "), std::string::npos) << name;
  }
  // -no-fps, the default, is left to the help, as in tobrelle's usage.
  for (const char* name : {"[-idle SECONDS]", "[-fps]", "[-delay USECS]", "[-seed N]", "[-veils N]", "[-help | -version]"}) {
    // Searched with brackets and placeholder, so the usage must show the value's name as well as
    // the option's.
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
  // A plain search of the whole text, so even a passing mention of -no-fps in the usage would
  // fail.
  EXPECT_EQ(usage.find("-no-fps"), std::string::npos);
  // What tobrelle's help says of X windows is said here of outputs.
  EXPECT_EQ(help.find("lower-left"), std::string::npos);
  EXPECT_EQ(help.find("the window"), std::string::npos);
  EXPECT_NE(help.find("output"), std::string::npos);
}

}  // namespace
}  // namespace tobrelle::visual
