/*
 * Checks how a command line becomes a ModeOptions, and what the help and usage texts say.
 * ParseModeOptions is run over tables of arguments and ends in one of three ways: options without
 * warnings, options with warnings where a number or look value was bad, or no options and a
 * problem text. Warnings and problems are compared word for word, since main prints them as they
 * are after the program's name. The help is searched for single entries instead.
 */
#include "visual/display_mode/core/mode_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tobrelle::visual {
namespace {

// An accepted command line and the fields it must give. What the line leaves out must come back as
// the default: own window, no frame rate shown, no delay, no seed, no help.
struct GoodCase {
  std::vector<std::string> arguments;
  ModeTarget target;
  // Compared only in the rows whose target is kId.
  std::uint32_t windowId;
  bool showFps;
  // Empty means that no -delay was given, which differs from 0: without it the mode paces itself
  // at 60 frames a second, while a given 0 is used as the period.
  std::optional<std::uint32_t> delayUs;
  std::optional<std::uint32_t> seed;
  bool help;
};

constexpr auto kOwn = ModeTarget::OwnWindow;
constexpr auto kRoot = ModeTarget::Root;
constexpr auto kId = ModeTarget::WindowId;

// The rows take options with one dash and with two, and go to the ends of the 32-bit range:
// 4294967295 is 2^32 - 1, the largest value that fits. A window id may also be hexadecimal, after
// 0x or 0X.
const GoodCase kGoodCases[] = {
    {{}, kOwn, 0, false, std::nullopt, std::nullopt, false},
    {{"-window"}, kOwn, 0, false, std::nullopt, std::nullopt, false},
    {{"--window"}, kOwn, 0, false, std::nullopt, std::nullopt, false},
    {{"-root"}, kRoot, 0, false, std::nullopt, std::nullopt, false},
    // how the daemon starts a mode whose command line says -root
    {{"--root"}, kRoot, 0, false, std::nullopt, std::nullopt, false},
    {{"-window-id", "12345"}, kId, 12345, false, std::nullopt, std::nullopt, false},
    {{"--window-id", "0x2a00007"}, kId, 0x2a00007, false, std::nullopt, std::nullopt, false},
    {{"-window-id", "0XABCDEF"}, kId, 0xabcdef, false, std::nullopt, std::nullopt, false},
    {{"-window-id", "4294967295"}, kId, 4294967295u, false, std::nullopt, std::nullopt, false},
    {{"-fps"}, kOwn, 0, true, std::nullopt, std::nullopt, false},
    {{"--fps", "--root"}, kRoot, 0, true, std::nullopt, std::nullopt, false},
    {{"-delay", "20000"}, kOwn, 0, false, 20000u, std::nullopt, false},
    {{"--delay", "0"}, kOwn, 0, false, 0u, std::nullopt, false},  // unpaced
    {{"-delay", "4294967295"}, kOwn, 0, false, 4294967295u, std::nullopt, false},
    {{"-seed", "0"}, kOwn, 0, false, std::nullopt, 0u, false},
    {{"--seed", "4294967295"}, kOwn, 0, false, std::nullopt, 4294967295u, false},
    {{"-help"}, kOwn, 0, false, std::nullopt, std::nullopt, true},
    {{"--help"}, kOwn, 0, false, std::nullopt, std::nullopt, true},
    // the last of the three targets counts
    {{"-root", "-window"}, kOwn, 0, false, std::nullopt, std::nullopt, false},
    {{"-window-id", "7", "-root"}, kRoot, 7, false, std::nullopt, std::nullopt, false},
    {{"-root", "-window-id", "7"}, kId, 7, false, std::nullopt, std::nullopt, false},
    // a later value replaces an earlier one
    {{"-delay", "5", "--delay", "6", "-seed", "1", "-seed", "2"}, kOwn, 0, false, 6u, 2u, false},
    {{"--root", "-fps", "-delay", "10000", "--seed", "42"}, kRoot, 0, true, 10000u, 42u, false},
};

TEST(ModeOptions, EveryFormOfEveryOption) {
  for (std::size_t i = 0; i < std::size(kGoodCases); ++i) {
    const GoodCase& c = kGoodCases[i];
    std::string problem;
    std::vector<std::string> warnings;
    const std::optional<ModeOptions> parsed = ParseModeOptions(c.arguments, problem, warnings);
    // A bad number also gives parsed options, so success alone would not show that the value was
    // taken.
    EXPECT_TRUE(warnings.empty()) << i;
    // The lines below dereference the result, so a refused row has to end the test here; the index
    // and the problem text tell which row it was.
    ASSERT_TRUE(parsed.has_value()) << i << ": " << problem;
    EXPECT_EQ(parsed->target, c.target) << i;
    if (c.target == kId) {
      EXPECT_EQ(parsed->windowId, c.windowId) << i;
    }
    EXPECT_EQ(parsed->showFps, c.showFps) << i;
    EXPECT_EQ(parsed->delayUs, c.delayUs) << i;
    EXPECT_EQ(parsed->seed, c.seed) << i;
    EXPECT_EQ(parsed->help, c.help) << i;
  }
}

// A refused command line and its whole problem text. The text repeats the option as it was typed,
// so --delay and -window-id keep their own number of dashes.
struct BadCase {
  std::vector<std::string> arguments;
  const char* problem;
};

// An unknown name, a missing value or a bad window id refuses the whole line, whereas a bad delay
// or seed only warns. Window ids run from 1 to 4294967295: the rows with 4294967296 and
// 0x100000000 both give 2^32, one more than fits.
const BadCase kBadCases[] = {
    {{"-bogus"}, "unknown option '-bogus'"},
    {{"---root"}, "unknown option '---root'"},  // three dashes
    {{"-"}, "unknown option '-'"},
    {{"--"}, "unknown option '--'"},
    {{"root"}, "unknown option 'root'"},  // no dash at all
    {{"-Root"}, "unknown option '-Root'"},  // names are case-sensitive
    {{"-root", "extra"}, "unknown option 'extra'"},
    {{"-window-id"}, "-window-id needs a value"},
    {{"--delay"}, "--delay needs a value"},
    {{"-fps", "-seed"}, "-seed needs a value"},
    {{"-veils"}, "-veils needs a value"},
    {{"--speed"}, "--speed needs a value"},
    // the frame rate is the Windows programs' setting: here -delay paces the frames
    {{"--frame-rate", "60"}, "unknown option '--frame-rate'"},
    {{"-window-id", "0"}, "bad value '0' for -window-id"},  // None is no window
    {{"-window-id", "0x"}, "bad value '0x' for -window-id"},
    {{"-window-id", "0x1g"}, "bad value '0x1g' for -window-id"},
    {{"-window-id", "-5"}, "bad value '-5' for -window-id"},
    {{"-window-id", "4294967296"}, "bad value '4294967296' for -window-id"},
    {{"-window-id", "0x100000000"}, "bad value '0x100000000' for -window-id"},
    {{"--window-id", " 12"}, "bad value ' 12' for --window-id"},
    // the toolkit's options that take a value still need one
    {{"-display"}, "-display needs a value"},
    {{"-xrm"}, "-xrm needs a value"},
    {{"--geometry"}, "--geometry needs a value"},
    // the toolkit's abbreviations and + forms are not taken
    {{"-disp", ":0"}, "unknown option '-disp'"},
    {{"+rv"}, "unknown option '+rv'"},
};

// A bad number warns and the mode runs with the default, as the other display modes do: under the
// daemon, a mode that refuses to start leaves the screen black.
struct WarnedCase {
  std::vector<std::string> arguments;
  // What is left after the bad value: empty, or an earlier good value of the same option.
  std::optional<std::uint32_t> delayUs;
  std::optional<std::uint32_t> seed;
  // Compared with the first warning only, as a line may hold more than one bad value.
  const char* warning;
};

// Delay and seed take decimal digits alone: a sign, a unit, an empty text and even 0x, which
// -window-id accepts, are bad here. In the last row the delay of 100 outlives the later y, and x
// is the first bad value on the line, so its warning is the one compared.
const WarnedCase kWarnedCases[] = {
    {{"-delay", "abc"}, std::nullopt, std::nullopt, "bad value 'abc' for -delay; using the default"},
    {{"-delay", "-5"}, std::nullopt, std::nullopt, "bad value '-5' for -delay; using the default"},
    {{"-delay", "-1"}, std::nullopt, std::nullopt, "bad value '-1' for -delay; using the default"},
    {{"-delay", "+5"}, std::nullopt, std::nullopt, "bad value '+5' for -delay; using the default"},
    {{"-delay", "4294967296"}, std::nullopt, std::nullopt, "bad value '4294967296' for -delay; using the default"},
    {{"-delay", "10us"}, std::nullopt, std::nullopt, "bad value '10us' for -delay; using the default"},
    {{"-delay", "0x10"}, std::nullopt, std::nullopt, "bad value '0x10' for -delay; using the default"},
    {{"-seed", ""}, std::nullopt, std::nullopt, "bad value '' for -seed; using the default"},
    {{"--seed", "99999999999999999999"}, std::nullopt, std::nullopt,
     "bad value '99999999999999999999' for --seed; using the default"},
    // the other options stay as given
    {{"-delay", "100", "-seed", "x", "-delay", "y"}, 100u, std::nullopt, "bad value 'x' for -seed; using the default"},
};

TEST(ModeOptions, BadNumbersWarnAndKeepTheDefault) {
  for (std::size_t i = 0; i < std::size(kWarnedCases); ++i) {
    const WarnedCase& c = kWarnedCases[i];
    std::string problem;
    std::vector<std::string> warnings;
    const std::optional<ModeOptions> parsed = ParseModeOptions(c.arguments, problem, warnings);
    ASSERT_TRUE(parsed.has_value()) << i << ": " << problem;
    EXPECT_EQ(parsed->delayUs, c.delayUs) << i;
    EXPECT_EQ(parsed->seed, c.seed) << i;
    // Calling front() on an empty vector is undefined, so the test must stop here when there is no
    // warning.
    ASSERT_FALSE(warnings.empty()) << i;
    EXPECT_EQ(warnings.front(), c.warning) << i;
  }
}

// Every option that gflux -help lists (XScreenSaver 6.06) and the X toolkit's general ones: a
// ~/.xscreensaver or the settings program's Advanced tab may carry any of them.
TEST(ModeOptions, TakesEveryStandardOption) {
  // Each inner list is a command line of its own: the option, then its value if it takes one. The
  // length of the list also tells the help check below whether a value follows the name.
  const std::vector<std::vector<std::string>> standard = {
      {"--root"}, {"--window"}, {"--mono"}, {"--install"}, {"--noinstall"}, {"--visual", "TrueColor"},
      {"--window-id", "0x400001"}, {"--fps"}, {"--no-fps"}, {"--pair"}, {"--delay", "20000"},
      {"-display", ":3"}, {"-geometry", "640x480+10+20"}, {"-xrm", "*foo: bar"}, {"-bg", "black"},
      {"-background", "black"}, {"-fg", "white"}, {"-foreground", "white"}, {"-bd", "red"},
      {"-bordercolor", "red"}, {"-bw", "2"}, {"-borderwidth", "2"}, {"-fn", "fixed"}, {"-font", "fixed"},
      {"-name", "veils"}, {"-title", "Veils"}, {"-iconic"}, {"-sync"}, {"-synchronous"}, {"-rv"},
      {"-reverse"}, {"-xnllanguage", "C"}, {"-selectionTimeout", "5000"}};
  for (const std::vector<std::string>& arguments : standard) {
    std::string problem;
    std::vector<std::string> warnings;
    EXPECT_TRUE(ParseModeOptions(arguments, problem, warnings).has_value()) << arguments.front() << ": " << problem;
    EXPECT_TRUE(warnings.empty()) << arguments.front();
    // The help writes its options with one dash, so the one or two dashes given here are cut off
    // first: --visual is looked for as "  -visual ". The closing space is added only where a value
    // follows.
    EXPECT_NE(ModeHelp().find("  -" + arguments.front().substr(arguments.front()[1] == '-' ? 2 : 1) +
                              (arguments.size() > 1 ? " " : "")),
              std::string::npos)
        << arguments.front() << " is not in the help";
  }
}

TEST(ModeOptions, OptionsWithAMeaningSetIt) {
  std::string problem;
  std::vector<std::string> warnings;
  // All on one line, so that no option may disturb another. The geometry and the visual must come
  // back as the text that was typed, not as numbers.
  const std::optional<ModeOptions> parsed = ParseModeOptions(
      {"-fps", "-no-fps", "-display", ":3", "-geometry", "640x480-0+5", "-visual", "0x21", "-pair", "-sync",
       "-name", "veils", "-title", "Veils", "-iconic"},
      problem, warnings);
  ASSERT_TRUE(parsed.has_value()) << problem;
  EXPECT_FALSE(parsed->showFps);  // the later -no-fps counts
  EXPECT_EQ(parsed->displayName, ":3");
  EXPECT_EQ(parsed->geometry, "640x480-0+5");
  EXPECT_EQ(parsed->visual, "0x21");
  EXPECT_TRUE(parsed->pair);
  EXPECT_TRUE(parsed->synchronous);
  EXPECT_EQ(parsed->resourceName, "veils");
  EXPECT_EQ(parsed->title, "Veils");
  EXPECT_TRUE(parsed->iconic);
}

TEST(ModeOptions, HelpSaysDelayIsThePeriodAndWhichOptionsDoNothing) {
  const std::string help = ModeHelp();
  // The run of spaces is part of the comparison, so moving the column of descriptions in the help
  // fails here.
  EXPECT_NE(help.find("-delay USECS          the period from one frame's start to the next"), std::string::npos);
  EXPECT_EQ(help.find("pause"), std::string::npos);
  for (const char* noEffect : {"-mono", "-install", "-noinstall", "-xrm RESOURCE", "-bg COLOR", "-fg COLOR"}) {
    // The spaces on both sides keep the name from matching as the start of a longer one.
    const std::size_t at = help.find(std::string("  ") + noEffect + " ");
    // Calling substr with npos as its start throws, so a missing entry has to end the test here.
    ASSERT_NE(at, std::string::npos) << noEffect;
    // Cuts out the option's own line, so that the words looked for next cannot come from a
    // neighbour's. On a last line without a line break find gives npos, and substr then stops at
    // the end of the text.
    const std::string line = help.substr(at, help.find('\n', at) - at);
    EXPECT_NE(line.find("accepted without effect"), std::string::npos) << noEffect;
  }
}

TEST(ModeOptions, BadArgumentsSayWhatIsWrong) {
  for (std::size_t i = 0; i < std::size(kBadCases); ++i) {
    const BadCase& c = kBadCases[i];
    std::string problem;
    std::vector<std::string> warnings;
    // Nothing is dereferenced on this path, so a failing row does not keep the later rows from
    // being checked.
    EXPECT_FALSE(ParseModeOptions(c.arguments, problem, warnings).has_value()) << i;
    EXPECT_EQ(problem, c.problem) << i;
  }
}

// A bad look value puts its setting back to the default even after a good one, unlike -delay,
// where the earlier good value stays.
TEST(ModeOptions, TheLookInEveryFormAndABadValueDrawnAtItsDefaultWithAWarning) {
  struct Case {
    std::vector<std::string> arguments;
    // Fields that a row does not name keep their defaults, so {} expects the whole default look.
    common::LookSettings look;
    std::vector<std::string> warnings;
  };
  // Some settings are held in another form than they are typed. Speed becomes a whole number: 3
  // gives 9, 0.33 gives 1 and 1.500000 gives 5. Trail detail becomes the exponent of its power of
  // two: 512 is 2^9 and gives 9, 2048 gives 11.
  const Case cases[] = {
      {{}, {}, {}},
      {{"-veils", "1", "-trail", "50", "-speed", "3", "-glow", "60"},
       {.veils = 1, .trail = 50, .speed = 9, .glow = 60}, {}},
      {{"--veils", "6", "--trail", "95", "--speed", "0.33", "--glow", "10", "--trail-detail", "2048"},
       {.veils = 6, .trail = 95, .speed = 1, .glow = 10, .trailDetail = 11}, {}},
      {{"-trail-detail", "512"}, {.trailDetail = 9}, {}},
      {{"-trail-detail", "1000"}, {}, {"-trail-detail '1000' is not allowed (256, 512, 1024 or 2048); using 256"}},
      {{"--trail-detail", "4096"}, {}, {"--trail-detail '4096' is not allowed (256, 512, 1024 or 2048); using 256"}},
      // As the settings program writes a slider's value.
      {{"--speed", "1.500000", "--trail", "72"}, {.trail = 72, .speed = 5}, {}},
      {{"-veils", "5", "-veils", "2"}, {.veils = 2}, {}},  // the last one counts
      {{"-veils", "7"}, {}, {"-veils '7' is not allowed (1 ... 6); using 3"}},
      {{"-veils", "0", "-glow", "x"}, {},
       {"-veils '0' is not allowed (1 ... 6); using 3", "-glow 'x' is not allowed (10 ... 60); using 40"}},
      {{"--trail", "101"}, {}, {"--trail '101' is not allowed (50 ... 95); using 90"}},
      {{"-trail", "-90"}, {}, {"-trail '-90' is not allowed (50 ... 95); using 90"}},
      {{"-speed", "0.1"}, {}, {"-speed '0.1' is not allowed (0.33 ... 3.00); using 1.00"}},
      {{"-speed", "fast"}, {}, {"-speed 'fast' is not allowed (0.33 ... 3.00); using 1.00"}},
      {{"-speed", ""}, {}, {"-speed '' is not allowed (0.33 ... 3.00); using 1.00"}},
      // A good value before a bad one of the same setting: the bad one falls back, as it comes last.
      {{"-glow", "20", "-glow", "61"}, {}, {"-glow '61' is not allowed (10 ... 60); using 40"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> arguments = cases[i].arguments;
    // Placed last, so the parser has to get past a bad look value before it can reach the target.
    arguments.push_back("-root");  // the other options stay as they are
    std::string problem;
    std::vector<std::string> warnings;
    const std::optional<ModeOptions> parsed = ParseModeOptions(arguments, problem, warnings);
    ASSERT_TRUE(parsed.has_value()) << i << ": " << problem;
    EXPECT_EQ(parsed->look, cases[i].look) << i;
    // The whole list is compared, in the order of the arguments: a bad -veils before a bad -glow
    // must give exactly two warnings, that of -veils first.
    EXPECT_EQ(warnings, cases[i].warnings) << i;
    EXPECT_EQ(parsed->target, ModeTarget::Root) << i;
  }
}

TEST(ModeOptions, UsageIsOneLine) {
  // On a refused line main prints the problem and the usage together as one line on stderr, which
  // a line break in here would split.
  EXPECT_EQ(ModeUsage().find('\n'), std::string::npos);
  // Made from the table: the mode's own options, then the look's in the table's order.
  EXPECT_EQ(ModeUsage(),
            "usage: tobrelle [-root | -window | -window-id ID] [-fps] [-delay USECS] [-seed N] [-veils N] [-trail N] "
            "[-speed X] [-glow N] [-trail-detail N] [OPTION ...]; -help lists them all");
}

}  // namespace
}  // namespace tobrelle::visual
