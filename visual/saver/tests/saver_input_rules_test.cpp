#include "visual/saver/core/saver_input_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

struct Move {
  CursorPoint to;
  bool closes;  // whether this move asks for a close request
};

struct MoveCase {
  const char* name;
  CursorPoint atCreation;
  std::vector<Move> moves;
  bool armedAtEnd;
  CursorPoint referenceAtEnd;
};

// Distances are city-block: |dx| + |dy|.
const MoveCase kMoveCases[] = {
    {"a first move of any size only marks itself seen", {100, 100}, {{{900, 700}, true}}, false, {100, 100}},
    {"a first small move becomes the reference", {100, 100}, {{{102, 101}, false}}, false, {102, 101}},
    {"exactly 4 after the first move stays and moves the reference",
     {100, 100},
     {{{100, 100}, false}, {{102, 102}, false}},
     true,
     {102, 102}},
    {"5 after the first move closes and keeps the reference",
     {100, 100},
     {{{100, 100}, false}, {{103, 102}, true}},
     true,
     {100, 100}},
    {"5 along one axis closes", {10, 10}, {{{10, 10}, false}, {{10, 5}, true}}, true, {10, 10}},
    {"slow steps of 4 never close",
     {0, 0},
     {{{0, 0}, false}, {{4, 0}, false}, {{8, 0}, false}, {{10, 2}, false}, {{10, 6}, false}, {{6, 6}, false}},
     true,
     {6, 6}},
    {"negative screen positions count the same", {-50, -20}, {{{-50, -20}, false}, {{-53, -18}, true}}, true,
     {-50, -20}},
};

TEST(SaverInputRulesTest, MouseMovesCloseOnlyBeyondTheAllowanceAfterTheFirstMove) {
  for (const MoveCase& c : kMoveCases) {
    SaverInputRules rules;
    rules.OnCreate(c.atCreation);
    for (size_t i = 0; i < c.moves.size(); ++i) {
      EXPECT_EQ(rules.OnMouseMove(c.moves[i].to), c.moves[i].closes) << c.name << ", move " << i;
    }
    EXPECT_EQ(rules.closeArmed(), c.armedAtEnd) << c.name;
    EXPECT_EQ(rules.referenceCursor().x, c.referenceAtEnd.x) << c.name;
    EXPECT_EQ(rules.referenceCursor().y, c.referenceAtEnd.y) << c.name;
  }
}

TEST(SaverInputRulesTest, ACloseRequestBeforeAnyInputIsDroppedAndInputArmsIt) {
  SaverInputRules rules;
  rules.OnCreate({5, 5});
  EXPECT_FALSE(rules.CloseRequestArmed());
  // The first move, even a large one, does not arm: its own close request is dropped.
  EXPECT_TRUE(rules.OnMouseMove({500, 5}));
  EXPECT_FALSE(rules.CloseRequestArmed());
  rules.OnCloseCausingInput();
  EXPECT_TRUE(rules.CloseRequestArmed());
}

TEST(SaverInputRulesTest, ARefusedPasswordMovesTheReferenceSoTheMovedMouseDoesNotCloseAgain) {
  SaverInputRules rules;
  rules.OnCreate({0, 0});
  rules.OnMouseMove({0, 0});
  EXPECT_TRUE(rules.OnMouseMove({40, 0}));
  rules.OnPasswordRefused({300, 200});
  EXPECT_FALSE(rules.OnMouseMove({302, 201}));
  EXPECT_TRUE(rules.CloseRequestArmed()) << "arming is never undone";
}

TEST(SaverInputRulesTest, ANewMonitorLayoutMovesTheReferenceAndMovesAreMeasuredAcrossMonitors) {
  SaverInputRules rules;
  rules.OnCreate({1020, 300});  // near the right edge of a 1024-pixel primary
  rules.OnMouseMove({1020, 300});
  EXPECT_FALSE(rules.OnMouseMove({1024, 300})) << "4 pixels onto the monitor on the right";
  // The monitor on the right went; the system put the pointer back onto the primary.
  rules.OnLayoutChanged({1023, 300});
  EXPECT_FALSE(rules.OnMouseMove({1023, 300}));
  EXPECT_TRUE(rules.CloseRequestArmed()) << "arming is never undone";
  // A monitor left of the primary has negative coordinates; distances are the same there.
  rules.OnLayoutChanged({2, 10});
  EXPECT_FALSE(rules.OnMouseMove({-2, 10}));
  EXPECT_TRUE(rules.OnMouseMove({-4, 13}));
}

TEST(SaverInputRulesTest, SwallowsWindowSwitchingAndSaverStartsOnlyAsWholeCommandWords) {
  struct Case {
    std::uintptr_t command;
    bool swallowed;
  } const cases[] = {
      {0xF040, true},   // SC_NEXTWINDOW
      {0xF050, true},   // SC_PREVWINDOW
      {0xF140, true},   // SC_SCREENSAVE
      {0xF142, false},  // SC_SCREENSAVE with a low flag bit: goes on to the system
      {0xF041, false},
      {0xF060, false},  // SC_CLOSE
      {0xF170, false},  // SC_MONITORPOWER
      {0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaverInputRules::SwallowsSystemCommand(c.command), c.swallowed) << std::hex << c.command;
  }
}

}  // namespace
}  // namespace tobrelle::visual
