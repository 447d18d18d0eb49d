#include "shell/toolkit/core/command_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/toolkit/tests/fake_command_face.h"

namespace tobrelle::toolkit {
namespace {

using LS = LookState;
using toolkit::PropertyBag;

// A button as the dialog makes it: created from a stored set that holds only its caption and font, so
// it is enabled; then Initialize.
struct Button {
  FakeCommandFace face;
  CommandRules rules{face};

  Button() {
    PropertyBag bag;
    bag.Set("caption", std::wstring(L"設定"));
    rules.ReadProperties(bag, toolkit::DialogFont());
  }
  void StartIn(LS state) {
    if (state != LS::NotStarted) rules.Initialize();
    if (state == LS::Hover) rules.MouseMove();
    if (state == LS::Focused || state == LS::FocusedHover) rules.FocusGained();
    if (state == LS::FocusedHover) rules.MouseMove();
    EXPECT_EQ(rules.look(), state);
    face.Forget();
  }
  void TickWithPointer(bool over) {
    face.pointerOver = over;
    rules.HoverTick();
  }
};

enum class Event { FocusGained, FocusLost, LeftDown, Move, LeftUp, TimerAway };

void Apply(Button& b, Event e) {
  switch (e) {
    case Event::FocusGained: b.rules.FocusGained(); break;
    case Event::FocusLost: b.rules.FocusLost(); break;
    case Event::LeftDown: b.rules.ButtonDown(kLeftButton); break;
    case Event::Move: b.rules.MouseMove(); break;
    case Event::LeftUp: b.rules.ButtonUp(kLeftButton); break;
    case Event::TimerAway: b.TickWithPointer(false); break;
  }
}

// Every cell of the button's transition table: new look state and the skin painted (none: nothing).
TEST(CommandRules, EveryCellOfTheTransitionTable) {
  constexpr std::optional<Skin> none;
  struct Cell {
    LS before;
    Event event;
    LS after;
    std::optional<Skin> painted;
    int clicks;
  } const cells[] = {
      {LS::NotStarted, Event::FocusGained, LS::Focused, Skin::Selected, 0},
      {LS::NotStarted, Event::FocusLost, LS::Idle, Skin::Normal, 0},
      {LS::NotStarted, Event::LeftDown, LS::NotStarted, Skin::Pressed, 0},
      {LS::NotStarted, Event::Move, LS::NotStarted, none, 0},
      {LS::NotStarted, Event::LeftUp, LS::NotStarted, none, 1},
      {LS::NotStarted, Event::TimerAway, LS::NotStarted, none, 0},

      {LS::Idle, Event::FocusGained, LS::Focused, Skin::Selected, 0},
      {LS::Idle, Event::FocusLost, LS::Idle, none, 0},
      {LS::Idle, Event::LeftDown, LS::Idle, Skin::Pressed, 0},
      {LS::Idle, Event::Move, LS::Hover, Skin::HighLight, 0},
      {LS::Idle, Event::LeftUp, LS::Idle, none, 1},
      {LS::Idle, Event::TimerAway, LS::Idle, none, 0},

      {LS::Hover, Event::FocusGained, LS::FocusedHover, Skin::Pressed, 0},
      {LS::Hover, Event::FocusLost, LS::Idle, Skin::Normal, 0},
      {LS::Hover, Event::LeftDown, LS::Hover, Skin::Pressed, 0},
      {LS::Hover, Event::Move, LS::Hover, none, 0},
      {LS::Hover, Event::LeftUp, LS::Hover, Skin::Normal, 1},
      {LS::Hover, Event::TimerAway, LS::Idle, Skin::Normal, 0},

      {LS::Focused, Event::FocusGained, LS::Focused, Skin::Selected, 0},
      {LS::Focused, Event::FocusLost, LS::Idle, Skin::Normal, 0},
      {LS::Focused, Event::LeftDown, LS::Focused, Skin::Pressed, 0},
      {LS::Focused, Event::Move, LS::FocusedHover, Skin::HighLightSelect, 0},
      {LS::Focused, Event::LeftUp, LS::Focused, none, 0},
      {LS::Focused, Event::TimerAway, LS::Focused, none, 0},

      {LS::FocusedHover, Event::FocusGained, LS::Focused, Skin::Selected, 0},
      {LS::FocusedHover, Event::FocusLost, LS::Idle, Skin::Normal, 0},
      {LS::FocusedHover, Event::LeftDown, LS::FocusedHover, Skin::Pressed, 0},
      {LS::FocusedHover, Event::Move, LS::FocusedHover, none, 0},
      {LS::FocusedHover, Event::LeftUp, LS::FocusedHover, Skin::HighLightSelect, 1},
      {LS::FocusedHover, Event::TimerAway, LS::Focused, Skin::Selected, 0},
  };
  for (size_t i = 0; i < std::size(cells); ++i) {
    const Cell& c = cells[i];
    Button b;
    b.StartIn(c.before);
    Apply(b, c.event);
    EXPECT_EQ(b.rules.look(), c.after) << "cell " << i;
    EXPECT_EQ(b.face.LastSkin(), c.painted) << "cell " << i;
    EXPECT_LE(b.face.paints.size(), 1u) << "cell " << i << ": one event paints at most once";
    EXPECT_EQ(b.face.clicks, c.clicks) << "cell " << i;
  }
}

// The keyboard on a focused button: the look each key paints, the clicks, and the state left unchanged.
TEST(CommandRules, SpaceShowsThePressWhileDownAndClicksWhenUpEnterPressesAtOnce) {
  enum class Key { SpaceDown, SpaceUp, Press, FocusLost, Disable, LeftDown };
  struct Case {
    const char* what;
    LS start;
    std::vector<Key> keys;
    std::vector<Skin> painted;
    int clicks;
  } const cases[] = {
      {"tabbed to, pointer elsewhere", LS::Focused, {Key::SpaceDown, Key::SpaceUp}, {Skin::Pressed, Skin::Selected}, 1},
      {"pointer over it too", LS::FocusedHover, {Key::SpaceDown, Key::SpaceUp},
       {Skin::Pressed, Skin::HighLightSelect}, 1},
      {"the key repeats while held", LS::Focused, {Key::SpaceDown, Key::SpaceDown, Key::SpaceDown, Key::SpaceUp},
       {Skin::Pressed, Skin::Selected}, 1},
      {"nothing until the key comes up", LS::Focused, {Key::SpaceDown}, {Skin::Pressed}, 0},
      {"a key up without its down", LS::Focused, {Key::SpaceUp}, {}, 0},
      {"focus lost while held", LS::Focused, {Key::SpaceDown, Key::FocusLost, Key::SpaceUp},
       {Skin::Pressed, Skin::Normal}, 0},
      {"disabled while held", LS::Focused, {Key::SpaceDown, Key::Disable, Key::SpaceUp},
       {Skin::Pressed, Skin::Disable}, 0},
      {"disabled", LS::Focused, {Key::Disable, Key::SpaceDown, Key::SpaceUp, Key::Press}, {Skin::Disable}, 0},
      {"the mouse is pressing it", LS::FocusedHover, {Key::LeftDown, Key::SpaceDown, Key::SpaceUp}, {Skin::Pressed}, 0},
      {"Enter", LS::Focused, {Key::Press}, {}, 1},
      {"Enter on a button not yet started", LS::NotStarted, {Key::Press}, {}, 1},
  };
  for (const Case& c : cases) {
    Button b;
    b.StartIn(c.start);
    for (Key k : c.keys) {
      switch (k) {
        case Key::SpaceDown: b.rules.SpaceDown(); break;
        case Key::SpaceUp: b.rules.SpaceUp(); break;
        case Key::Press: b.rules.Press(); break;
        case Key::FocusLost: b.rules.FocusLost(); break;
        case Key::Disable: b.rules.SetEnabled(false); break;
        case Key::LeftDown: b.rules.ButtonDown(kLeftButton); break;
      }
    }
    std::vector<Skin> painted;
    for (const Paint& p : b.face.paints) painted.push_back(p.skin);
    EXPECT_EQ(painted, c.painted) << c.what;
    EXPECT_EQ(b.face.clicks, c.clicks) << c.what;
    const bool lostFocus = std::find(c.keys.begin(), c.keys.end(), Key::FocusLost) != c.keys.end();
    EXPECT_EQ(b.rules.look(), lostFocus ? LS::Idle : c.start) << c.what << ": keys leave the mouse's state alone";
    EXPECT_FALSE(b.rules.spaceHeld() && lostFocus) << c.what;
  }
}

TEST(CommandRules, AMoveWhileTheButtonIsHeldLeavesAFocusedButtonAlone) {
  Button b;
  b.StartIn(LS::Focused);
  b.rules.ButtonDown(kLeftButton);
  b.face.Forget();
  b.rules.MouseMove();
  EXPECT_EQ(b.rules.look(), LS::Focused);
  EXPECT_TRUE(b.face.paints.empty());
}

TEST(CommandRules, APressOnAnIdleButtonClicksAndTheFacesFollow) {
  Button b;
  b.StartIn(LS::Idle);
  b.rules.MouseMove();                // the pointer enters
  b.rules.ButtonDown(kLeftButton);    // down ...
  b.rules.FocusGained();              // ... and the focus arrives
  b.rules.ButtonUp(kLeftButton);
  b.TickWithPointer(true);            // still over it: nothing
  b.TickWithPointer(false);           // the pointer leaves
  // Hover reverses the gradient and FocusedHover keeps it; Focused is light at the top again.
  const std::vector<Paint> expected = {{Skin::HighLight, true},       {Skin::Pressed, true},
                                       {Skin::Pressed, true},         {Skin::HighLightSelect, true},
                                       {Skin::Selected, false}};
  EXPECT_EQ(b.face.paints, expected);
  EXPECT_EQ(b.face.clicks, 1);
  EXPECT_EQ(b.rules.look(), LS::Focused);
}

TEST(CommandRules, APressDraggedOffForATickRaisesNoClickEvenAfterComingBack) {
  Button b;
  b.StartIn(LS::Idle);
  b.rules.MouseMove();
  b.rules.ButtonDown(kLeftButton);
  b.rules.FocusGained();
  b.rules.MouseMove();         // dragged off: moves still reach the button while it holds the mouse
  b.TickWithPointer(false);    // a tick sees the pointer away
  EXPECT_EQ(b.rules.look(), LS::Focused);
  EXPECT_EQ(b.face.LastSkin(), Skin::Selected);
  b.face.Forget();
  b.rules.MouseMove();         // back over the button, still held: nothing changes
  b.TickWithPointer(true);
  b.rules.ButtonUp(kLeftButton);
  EXPECT_EQ(b.face.clicks, 0);
  EXPECT_TRUE(b.face.paints.empty());
  b.rules.MouseMove();         // the next move after the release
  EXPECT_EQ(b.face.LastSkin(), Skin::HighLightSelect);
  EXPECT_FALSE(b.face.paints.back().reversed) << "coming back over a focused button: normal gradient";
  EXPECT_EQ(b.rules.look(), LS::FocusedHover);
}

TEST(CommandRules, AReleaseOffTheButtonBeforeATickStillClicks) {
  Button b;
  b.StartIn(LS::Idle);
  b.rules.MouseMove();
  b.rules.ButtonDown(kLeftButton);
  b.rules.FocusGained();
  b.rules.MouseMove();  // off the button, but no tick came
  b.rules.ButtonUp(kLeftButton);
  EXPECT_EQ(b.face.clicks, 1);
}

TEST(CommandRules, RightAndMiddleButtonsClickOnReleaseAndChangeNothingWhenPressed) {
  for (int button : {kRightButton, kMiddleButton}) {
    Button b;
    b.StartIn(LS::Hover);
    b.rules.ButtonDown(button);
    EXPECT_TRUE(b.face.paints.empty()) << button;
    EXPECT_FALSE(b.rules.buttonHeld()) << button;
    b.rules.ButtonUp(button);
    EXPECT_TRUE(b.face.paints.empty()) << button;
    EXPECT_EQ(b.face.clicks, 1) << button;
    EXPECT_EQ(b.rules.look(), LS::Hover) << button;

    Button focused;
    focused.StartIn(LS::Focused);
    focused.rules.ButtonUp(button);
    EXPECT_EQ(focused.face.clicks, 0) << button << ": a focused button with the pointer away never clicks";
  }
}

TEST(CommandRules, ADisabledButtonKeepsItsDisabledLookAndIgnoresEverything) {
  Button b;
  b.StartIn(LS::Hover);
  b.rules.SetEnabled(false);
  EXPECT_EQ(b.face.LastSkin(), Skin::Disable);
  EXPECT_TRUE(b.face.paints.back().reversed) << "disabled while Hover: the Disable frame over the reversed gradient";
  EXPECT_FALSE(b.face.captionEnabled);
  EXPECT_EQ(b.face.changed, std::vector<std::string>{"Enabled"});
  b.face.Forget();
  b.rules.FocusGained();
  b.rules.MouseMove();
  b.rules.ButtonDown(kLeftButton);
  b.rules.ButtonUp(kLeftButton);
  b.rules.ButtonUp(kRightButton);
  b.TickWithPointer(false);
  b.rules.FocusLost();
  EXPECT_TRUE(b.face.paints.empty());
  EXPECT_EQ(b.face.clicks, 0);
  EXPECT_EQ(b.rules.look(), LS::Hover);
  b.rules.SizeChanged();
  EXPECT_EQ(b.face.LastSkin(), Skin::Disable);
  EXPECT_FALSE(b.face.captionEnabled);
}

TEST(CommandRules, EnablingAFocusedButtonPaintsNormalButKeepsItsState) {
  Button b;
  b.StartIn(LS::Focused);
  b.rules.SetEnabled(false);
  b.rules.SetEnabled(true);
  EXPECT_EQ(b.face.LastSkin(), Skin::Normal);
  EXPECT_TRUE(b.face.captionEnabled);
  EXPECT_EQ(b.rules.look(), LS::Focused);
  b.rules.MouseMove();
  EXPECT_EQ(b.face.LastSkin(), Skin::HighLightSelect);
}

TEST(CommandRules, BeforeInitializeThereIsNoHoverAndAPressGivesFocusWithoutClick) {
  Button b;
  b.StartIn(LS::NotStarted);
  EXPECT_FALSE(b.face.timerInterval.has_value());
  b.rules.MouseMove();
  EXPECT_TRUE(b.face.paints.empty());
  b.rules.ButtonDown(kLeftButton);
  b.rules.FocusGained();
  EXPECT_EQ(b.rules.look(), LS::Focused);
  b.rules.ButtonUp(kLeftButton);
  EXPECT_EQ(b.face.clicks, 0);
  b.rules.MouseMove();
  EXPECT_EQ(b.rules.look(), LS::FocusedHover);
  b.rules.ButtonDown(kLeftButton);
  b.rules.ButtonUp(kLeftButton);
  EXPECT_EQ(b.face.clicks, 1);
}

TEST(CommandRules, APressOnAnIdleButtonThatSawNoMoveGivesFocusedAndNoClick) {
  Button b;
  b.StartIn(LS::Idle);
  b.rules.ButtonDown(kLeftButton);
  b.rules.FocusGained();
  EXPECT_EQ(b.rules.look(), LS::Focused);
  b.rules.ButtonUp(kLeftButton);
  EXPECT_EQ(b.face.clicks, 0);
}

TEST(CommandRules, TabbingShowsSelectedOrPressedAndTabbingAwayNormal) {
  Button away;
  away.StartIn(LS::Idle);
  away.rules.FocusGained();
  EXPECT_EQ(away.face.LastSkin(), Skin::Selected);
  away.rules.FocusLost();
  EXPECT_EQ(away.face.LastSkin(), Skin::Normal);
  EXPECT_EQ(away.rules.look(), LS::Idle);

  Button over;
  over.StartIn(LS::Hover);
  over.rules.FocusGained();
  EXPECT_EQ(over.rules.look(), LS::FocusedHover);
  EXPECT_EQ(over.face.LastSkin(), Skin::Pressed);
}

TEST(CommandRules, InitializeStartsTheHoverTimerAndPaintsNothing) {
  Button b;
  b.face.Forget();
  b.rules.Initialize();
  EXPECT_EQ(b.rules.look(), LS::Idle);
  EXPECT_EQ(b.face.timerInterval, 100u);
  EXPECT_TRUE(b.face.paints.empty());
}

TEST(CommandRules, AFailedPointerQuerySkipsTheTick) {
  Button b;
  b.StartIn(LS::Hover);
  b.face.pointerOver = std::nullopt;
  b.rules.HoverTick();
  EXPECT_EQ(b.rules.look(), LS::Hover);
  EXPECT_TRUE(b.face.paints.empty());
}

}  // namespace
}  // namespace tobrelle::toolkit
