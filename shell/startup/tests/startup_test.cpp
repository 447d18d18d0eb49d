#include <gtest/gtest.h>

#include <string>

#include "shell/startup/core/screen_saver_switches.h"
#include "shell/startup/core/startup_plan.h"

namespace tobrelle::startup {
namespace {

TEST(ArgumentsOfTest, DropsTheProgramPathAndTheBlanksAfterIt) {
  struct Case {
    const char* commandLine;
    const char* arguments;
  } const cases[] = {
      {"\"C:\\Program Files\\Tobrelle\\Tobrelle.scr\" /s", "/s"},
      {"C:\\WINDOWS\\Tobrelle.scr /p 1234", "/p 1234"},
      {"Tobrelle.scr   -c:55", "-c:55"},
      {"\"C:\\a b\\Tobrelle.scr\"", ""},
      {"Tobrelle.scr", ""},
      {"\"C:\\a b\\Tobrelle.scr\"/S", "/S"},  // a quoted path needs no blank after it
      {"\"unterminated", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsOf(c.commandLine), c.arguments) << c.commandLine;
}

TEST(SwitchesTest, LetterAndHostHandleAsWindowsWritesThem) {
  struct Case {
    const char* arguments;
    char letter;
    std::uint32_t host;
  } const cases[] = {
      {"/p 1234", 'P', 1234},
      {"/P:1234", 'P', 1234},
      {"-p 1234", 'P', 1234},
      {"/p    77", 'P', 77},           // blanks before the number are skipped
      {"/p 12ab", 'P', 12},            // read as far as it goes
      {"/p", 'P', 0},                  // no number at all
      {"/p abc", 'P', 0},
      {"/p 4294967295", 'P', 4294967295u},
      {"/p 4294967296", 'P', 0},       // more than 32 bits names no window
      {"/p -2", 'P', 0xFFFFFFFEu},     // the same handle written signed
      {"/p +77", 'P', 77},
      {"/p -2147483648", 'P', 0x80000000u},  // the lowest signed 32-bit number
      {"/p -2147483649", 'P', 0},      // below it: more than 32 bits, not a wrapped small handle
      {"/p -4294967295", 'P', 0},      // would wrap to 1
      {"/p -4294967296", 'P', 0},      // would wrap to 0 only by accident
      {"/p -99999999999", 'P', 0},
      {"/s", 'S', 0},
      {"-s", 'S', 0},
      {"/c:1234", 'C', 1234},
      {"/a 1234", 'A', 1234},
      {"s", 0, 0},                     // fewer than two characters: no letter
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwitchLetter(c.arguments), c.letter) << c.arguments;
    if (c.letter == 'P' || c.letter == 'C' || c.letter == 'A') {
      EXPECT_EQ(HostWindowNumber(c.arguments), c.host) << c.arguments;
    }
  }
}

TEST(PlanStartupTest, EverySwitchWithAndWithoutTheVisualProgram) {
  using O = StartupOutcome;
  struct Case {
    const char* arguments;
    bool another;
    bool visual;
    O outcome;
    bool loads;
    bool hides;
  } const cases[] = {
      {"/s", false, true, O::Show, true, true},
      {"/S", false, true, O::Show, true, true},
      {"-s", false, true, O::Show, true, true},
      {"", false, true, O::Show, true, false},  // no arguments: show mode, cursor left alone
      {"/c", false, true, O::Configure, true, false},
      {"/c:1234", false, true, O::Configure, true, false},
      {"/p 1234", false, true, O::Preview, false, false},
      {"/p 1234", false, false, O::Preview, false, false},  // the preview never looks for the visual program
      {"/s", false, false, O::ReportMissingVisual, true, false},
      {"/c", false, false, O::ReportMissingVisual, true, false},
      {"/a 1234", false, false, O::ReportMissingVisual, true, false},
      {"/a 1234", false, true, O::EndAtOnce, true, false},
      {"s", false, true, O::EndAtOnce, true, false},
      {"/x", false, true, O::EndAtOnce, true, false},
      {"/s", true, true, O::EndAtOnce, false, false},  // another instance: whatever the switch
      {"/p 1234", true, true, O::EndAtOnce, false, false},
      {"/c", true, false, O::EndAtOnce, false, false},  // ... and before any message
  };
  for (const Case& c : cases) {
    StartupPlan plan = PlanStartup(c.arguments, {c.another, c.visual});
    EXPECT_EQ(plan.outcome, c.outcome) << '"' << c.arguments << "\" another=" << c.another << " visual=" << c.visual;
    EXPECT_EQ(plan.loadSettings, c.loads) << c.arguments;
    EXPECT_EQ(plan.hideCursor, c.hides) << c.arguments;
  }
}

}  // namespace
}  // namespace tobrelle::startup
