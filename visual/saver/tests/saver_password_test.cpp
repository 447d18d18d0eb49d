/*
 * Runs CheckSaverPassword against a scripted system and checks three things: which system calls it
 * makes and in what order, whether the saver may close, and when the dialog flag is up. The fake
 * adds a word to one list for each call and returns the answer the test has set. A check that goes
 * all the way reads version, load, find, running on, verify, running off, free; each earlier exit
 * cuts that list short.
 */
#include "visual/saver/core/saver_password.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tobrelle::visual {
namespace {

// Records the calls in order; `dialogUpSeen` captures the flag as the dialog saw it.
class ScriptedPasswordSystem : public SaverPasswordSystem {
 public:
  // The defaults describe a Windows 9x system with the module, its export and an accepted
  // password, so a test sets only what differs.
  std::uint32_t platform = kPlatformWin32Windows;
  bool moduleThere = true;
  bool verifierThere = true;
  bool answer = true;
  // Points at the same flag the test hands to CheckSaverPassword; left null, `dialogUpSeen` stays
  // false.
  const bool* dialogUpFlag = nullptr;
  bool dialogUpSeen = false;
  // Not cleared between checks, so two checks on one system leave both their call lists here.
  std::vector<std::string> calls;

  std::uint32_t PlatformId() override {
    calls.push_back("version");
    return platform;
  }
  bool LoadPasswordModule() override {
    calls.push_back("load");
    return moduleThere;
  }
  bool FindVerifier() override {
    calls.push_back("find");
    return verifierThere;
  }
  void FreePasswordModule() override { calls.push_back("free"); }
  void SetScreenSaverRunning(bool running) override { calls.push_back(running ? "running on" : "running off"); }
  bool VerifyPassword() override {
    calls.push_back("verify");
    // Read during the call, because the flag is down again by the time the check returns.
    dialogUpSeen = dialogUpFlag != nullptr && *dialogUpFlag;
    return answer;
  }
};

// The rows that never reach the dialog set `answer` to false and still expect to close, so their
// result cannot have come from the password. Once loaded, the module must be freed on each path,
// the one without the export included.
TEST(CheckSaverPasswordTest, CallsAndAnswerForEverySystem) {
  struct Case {
    const char* name;
    std::uint32_t platform;
    bool moduleThere;
    bool verifierThere;
    bool answer;
    bool mayClose;
    std::vector<std::string> calls;
  } const cases[] = {
      {"NT family asks nothing", 2, true, true, false, true, {"version"}},
      {"Win32s counts as not 9x", 0, true, true, false, true, {"version"}},
      {"9x without the module closes", kPlatformWin32Windows, false, true, false, true, {"version", "load"}},
      {"9x without the export frees the module and closes",
       kPlatformWin32Windows, true, false, false, true, {"version", "load", "find", "free"}},
      {"9x accepted password", kPlatformWin32Windows, true, true, true, true,
       {"version", "load", "find", "running on", "verify", "running off", "free"}},
      {"9x refused password", kPlatformWin32Windows, true, true, false, false,
       {"version", "load", "find", "running on", "verify", "running off", "free"}},
  };
  for (const Case& c : cases) {
    ScriptedPasswordSystem system;
    system.platform = c.platform;
    system.moduleThere = c.moduleThere;
    system.verifierThere = c.verifierThere;
    system.answer = c.answer;
    bool dialogUp = false;
    system.dialogUpFlag = &dialogUp;
    EXPECT_EQ(CheckSaverPassword(system, dialogUp), c.mayClose) << c.name;
    EXPECT_EQ(system.calls, c.calls) << c.name;
    EXPECT_FALSE(dialogUp) << c.name << ": the flag must be down once the check returns";
  }
}

TEST(CheckSaverPasswordTest, TheDialogFlagIsUpExactlyWhileTheSystemDialogRuns) {
  ScriptedPasswordSystem system;
  bool dialogUp = false;
  system.dialogUpFlag = &dialogUp;
  CheckSaverPassword(system, dialogUp);
  EXPECT_TRUE(system.dialogUpSeen);
  EXPECT_FALSE(dialogUp);
}

// A refused password leaves the saver running, so the check can come again; each one must load and
// free the module itself, giving two of both here.
TEST(CheckSaverPasswordTest, EachCheckLoadsTheModuleAgain) {
  ScriptedPasswordSystem system;
  system.answer = false;
  bool dialogUp = false;
  CheckSaverPassword(system, dialogUp);
  CheckSaverPassword(system, dialogUp);
  int loads = 0;
  int frees = 0;
  for (const std::string& call : system.calls) {
    loads += call == "load";
    frees += call == "free";
  }
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(frees, 2);
}

}  // namespace
}  // namespace tobrelle::visual
