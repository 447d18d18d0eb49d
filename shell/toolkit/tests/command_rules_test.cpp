/*
 * Drives CommandRules with pointer, focus, mouse and key events and checks three results: the
 * hover state, the paints and the clicks recorded by the fake face. Button sets up an enabled
 * control, StartIn walks it into a starting state with real events, and Apply sends one event for
 * the transition table. The later tests send longer sequences, where the held mouse button, the
 * held space bar and the timer ticks matter as well as the state. Order matters throughout: a move
 * in NotStarted is ignored, and a click depends on the state at release.
 */
#include "shell/toolkit/core/command_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/toolkit/tests/fake_command_face.h"

namespace tobrelle::toolkit {
namespace {

using HS = HoverState;
using toolkit::PropertyBag;

// A button as the dialog makes it: created from a stored set that holds only its caption and font, so
// it is enabled; then Initialize.
struct Button {
  // Must be declared before rules, which is constructed from it; members are initialised in
  // declaration order.
  FakeCommandFace face;
  CommandRules rules{face};

  Button() {
    PropertyBag bag;
    bag.Set("caption", std::wstring(L"設定"));
    rules.ReadProperties(bag, toolkit::DialogFont());
  }
  // Call it on a fresh Button. Initialize comes first because movement in NotStarted does nothing.
  // FocusedHover is reached by focus and then movement, which leaves the gradient unreversed;
  // moving first would pass through Hover and leave it reversed.
  void StartIn(HS state) {
    if (state != HS::NotStarted) rules.Initialize();
    if (state == HS::Hover) rules.MouseMove();
    if (state == HS::Focused || state == HS::FocusedHover) rules.FocusGained();
    if (state == HS::FocusedHover) rules.MouseMove();
    EXPECT_EQ(rules.hoverState(), state);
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
    case Event::LeftDown: b.rules.ButtonDown(LeftButton); break;
    case Event::Move: b.rules.MouseMove(); break;
    case Event::LeftUp: b.rules.ButtonUp(LeftButton); break;
    case Event::TimerAway: b.TickWithPointer(false); break;
  }
}

// Every cell of the button's transition table: new hover state and the skin painted (none: nothing).
TEST(CommandRules, EveryCellOfTheTransitionTable) {
  // LastSkin has no value when nothing was painted, so an empty optional marks a cell that must
  // leave the face alone.
  constexpr std::optional<Skin> none;
  struct Cell {
    HS before;
    Event event;
    HS after;
    std::optional<Skin> painted;
    int clicks;
  } const cells[] = {
      {HS::NotStarted, Event::FocusGained, HS::Focused, Skin::Selected, 0},
      {HS::NotStarted, Event::FocusLost, HS::Idle, Skin::Normal, 0},
      {HS::NotStarted, Event::LeftDown, HS::NotStarted, Skin::Pressed, 0},
      {HS::NotStarted, Event::Move, HS::NotStarted, none, 0},
      {HS::NotStarted, Event::LeftUp, HS::NotStarted, none, 1},
      {HS::NotStarted, Event::TimerAway, HS::NotStarted, none, 0},

      {HS::Idle, Event::FocusGained, HS::Focused, Skin::Selected, 0},
      {HS::Idle, Event::FocusLost, HS::Idle, none, 0},
      {HS::Idle, Event::LeftDown, HS::Idle, Skin::Pressed, 0},
      {HS::Idle, Event::Move, HS::Hover, Skin::HighLight, 0},
      {HS::Idle, Event::LeftUp, HS::Idle, none, 1},
      {HS::Idle, Event::TimerAway, HS::Idle, none, 0},

      {HS::Hover, Event::FocusGained, HS::FocusedHover, Skin::Pressed, 0},
      {HS::Hover, Event::FocusLost, HS::Idle, Skin::Normal, 0},
      {HS::Hover, Event::LeftDown, HS::Hover, Skin::Pressed, 0},
      {HS::Hover, Event::Move, HS::Hover, none, 0},
      {HS::Hover, Event::LeftUp, HS::Hover, Skin::Normal, 1},
      {HS::Hover, Event::TimerAway, HS::Idle, Skin::Normal, 0},

      {HS::Focused, Event::FocusGained, HS::Focused, Skin::Selected, 0},
      {HS::Focused, Event::FocusLost, HS::Idle, Skin::Normal, 0},
      {HS::Focused, Event::LeftDown, HS::Focused, Skin::Pressed, 0},
      {HS::Focused, Event::Move, HS::FocusedHover, Skin::HighLightSelect, 0},
      {HS::Focused, Event::LeftUp, HS::Focused, none, 0},
      {HS::Focused, Event::TimerAway, HS::Focused, none, 0},

      {HS::FocusedHover, Event::FocusGained, HS::Focused, Skin::Selected, 0},
      {HS::FocusedHover, Event::FocusLost, HS::Idle, Skin::Normal, 0},
      {HS::FocusedHover, Event::LeftDown, HS::FocusedHover, Skin::Pressed, 0},
      {HS::FocusedHover, Event::Move, HS::FocusedHover, none, 0},
      {HS::FocusedHover, Event::LeftUp, HS::FocusedHover, Skin::HighLightSelect, 1},
      {HS::FocusedHover, Event::TimerAway, HS::Focused, Skin::Selected, 0},
  };
  // Some cells are easy to misjudge. LeftUp comes here without a LeftDown and still clicks in
  // every state but Focused, where the pointer is taken to be elsewhere. FocusGained in Hover
  // paints Pressed, not Selected, and in FocusedHover it drops the state back to Focused.
  for (size_t i = 0; i < std::size(cells); ++i) {
    const Cell& c = cells[i];
    Button b;
    b.StartIn(c.before);
    Apply(b, c.event);
    EXPECT_EQ(b.rules.hoverState(), c.after) << "cell " << i;
    EXPECT_EQ(b.face.LastSkin(), c.painted) << "cell " << i;
    // LastSkin would hide an extra paint before the last, so the number is checked too.
    EXPECT_LE(b.face.paints.size(), 1u) << "cell " << i << ": one event paints at most once";
    EXPECT_EQ(b.face.clicks, c.clicks) << "cell " << i;
  }
}

// The keyboard on a focused button: the face each key paints, the clicks, and the state left unchanged.
TEST(CommandRules, SpaceShowsThePressWhileDownAndClicksWhenUpEnterPressesAtOnce) {
  // Press stands for Enter, which clicks at once; SpaceDown only arms the click that SpaceUp
  // raises.
  enum class Key { SpaceDown, SpaceUp, Press, FocusLost, Disable, LeftDown };
  struct Case {
    const char* what;
    HS start;
    std::vector<Key> keys;
    std::vector<Skin> painted;
    int clicks;
  } const cases[] = {
      {"tabbed to, pointer elsewhere", HS::Focused, {Key::SpaceDown, Key::SpaceUp}, {Skin::Pressed, Skin::Selected}, 1},
      {"pointer over it too", HS::FocusedHover, {Key::SpaceDown, Key::SpaceUp},
       {Skin::Pressed, Skin::HighLightSelect}, 1},
      {"the key repeats while held", HS::Focused, {Key::SpaceDown, Key::SpaceDown, Key::SpaceDown, Key::SpaceUp},
       {Skin::Pressed, Skin::Selected}, 1},
      {"nothing until the key comes up", HS::Focused, {Key::SpaceDown}, {Skin::Pressed}, 0},
      {"a key up without its down", HS::Focused, {Key::SpaceUp}, {}, 0},
      {"focus lost while held", HS::Focused, {Key::SpaceDown, Key::FocusLost, Key::SpaceUp},
       {Skin::Pressed, Skin::Normal}, 0},
      {"disabled while held", HS::Focused, {Key::SpaceDown, Key::Disable, Key::SpaceUp},
       {Skin::Pressed, Skin::Disable}, 0},
      {"disabled", HS::Focused, {Key::Disable, Key::SpaceDown, Key::SpaceUp, Key::Press}, {Skin::Disable}, 0},
      {"the mouse is pressing it", HS::FocusedHover, {Key::LeftDown, Key::SpaceDown, Key::SpaceUp}, {Skin::Pressed}, 0},
      {"Enter", HS::Focused, {Key::Press}, {}, 1},
      {"Enter on a button not yet started", HS::NotStarted, {Key::Press}, {}, 1},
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
        case Key::LeftDown: b.rules.ButtonDown(LeftButton); break;
      }
    }
    // Skins only: the gradient direction is not compared here. A repeated SpaceDown adds no second
    // Pressed, and SpaceUp paints the face of the current state: Selected for Focused,
    // HighLightSelect for FocusedHover.
    std::vector<Skin> painted;
    for (const Paint& p : b.face.paints) painted.push_back(p.skin);
    EXPECT_EQ(painted, c.painted) << c.what;
    EXPECT_EQ(b.face.clicks, c.clicks) << c.what;
    // FocusLost is the one entry in these lists that changes the hover state.
    const bool lostFocus = std::find(c.keys.begin(), c.keys.end(), Key::FocusLost) != c.keys.end();
    EXPECT_EQ(b.rules.hoverState(), lostFocus ? HS::Idle : c.start) << c.what << ": keys leave the mouse's state alone";
    // A case may end with space still down, as one does, but not after losing the focus.
    EXPECT_FALSE(b.rules.spaceHeld() && lostFocus) << c.what;
  }
}

TEST(CommandRules, AMoveWhileTheButtonIsHeldLeavesAFocusedButtonAlone) {
  Button b;
  b.StartIn(HS::Focused);
  b.rules.ButtonDown(LeftButton);
  b.face.Forget();
  // With no button held this move would give FocusedHover, as in the table.
  b.rules.MouseMove();
  EXPECT_EQ(b.rules.hoverState(), HS::Focused);
  EXPECT_TRUE(b.face.paints.empty());
}

TEST(CommandRules, APressOnAnIdleButtonClicksAndTheFacesFollow) {
  Button b;
  b.StartIn(HS::Idle);
  b.rules.MouseMove();                // the pointer enters
  b.rules.ButtonDown(LeftButton);    // down ...
  // Arriving in Hover, the focus gives FocusedHover and paints Pressed a second time.
  b.rules.FocusGained();              // ... and the focus arrives
  b.rules.ButtonUp(LeftButton);
  b.TickWithPointer(true);            // still over it: nothing
  b.TickWithPointer(false);           // the pointer leaves
  // Hover reverses the gradient and FocusedHover keeps it; Focused is light at the top again.
  const std::vector<Paint> expected = {{Skin::HighLight, true},       {Skin::Pressed, true},
                                       {Skin::Pressed, true},         {Skin::HighLightSelect, true},
                                       {Skin::Selected, false}};
  // One paint each for the move, the press, the focus, the release and the last tick; the tick
  // with the pointer still over adds none.
  EXPECT_EQ(b.face.paints, expected);
  EXPECT_EQ(b.face.clicks, 1);
  EXPECT_EQ(b.rules.hoverState(), HS::Focused);
}

TEST(CommandRules, APressDraggedOffForATickRaisesNoClickEvenAfterComingBack) {
  Button b;
  b.StartIn(HS::Idle);
  b.rules.MouseMove();
  b.rules.ButtonDown(LeftButton);
  b.rules.FocusGained();
  b.rules.MouseMove();         // dragged off: moves still reach the button while it holds the mouse
  // The tick moves FocusedHover to Focused even though the button is still held; this is what
  // cancels the click.
  b.TickWithPointer(false);    // a tick sees the pointer away
  EXPECT_EQ(b.rules.hoverState(), HS::Focused);
  EXPECT_EQ(b.face.LastSkin(), Skin::Selected);
  b.face.Forget();
  b.rules.MouseMove();         // back over the button, still held: nothing changes
  b.TickWithPointer(true);
  // Released in Focused, so no click, wherever the pointer is now.
  b.rules.ButtonUp(LeftButton);
  EXPECT_EQ(b.face.clicks, 0);
  EXPECT_TRUE(b.face.paints.empty());
  b.rules.MouseMove();         // the next move after the release
  EXPECT_EQ(b.face.LastSkin(), Skin::HighLightSelect);
  // The tick's Focused paint reset the direction, and FocusedHover keeps what it finds.
  EXPECT_FALSE(b.face.paints.back().reversed) << "coming back over a focused button: normal gradient";
  EXPECT_EQ(b.rules.hoverState(), HS::FocusedHover);
}

TEST(CommandRules, AReleaseOffTheButtonBeforeATickStillClicks) {
  Button b;
  b.StartIn(HS::Idle);
  b.rules.MouseMove();
  b.rules.ButtonDown(LeftButton);
  b.rules.FocusGained();
  b.rules.MouseMove();  // off the button, but no tick came
  // Without a tick the state is still FocusedHover; the release goes by that, not by where the
  // pointer is.
  b.rules.ButtonUp(LeftButton);
  EXPECT_EQ(b.face.clicks, 1);
}

TEST(CommandRules, RightAndMiddleButtonsClickOnReleaseAndChangeNothingWhenPressed) {
  for (int button : {RightButton, MiddleButton}) {
    Button b;
    b.StartIn(HS::Hover);
    b.rules.ButtonDown(button);
    EXPECT_TRUE(b.face.paints.empty()) << button;
    EXPECT_FALSE(b.rules.buttonHeld()) << button;
    b.rules.ButtonUp(button);
    // A left release in Hover would repaint Normal; these two buttons click without painting.
    EXPECT_TRUE(b.face.paints.empty()) << button;
    EXPECT_EQ(b.face.clicks, 1) << button;
    EXPECT_EQ(b.rules.hoverState(), HS::Hover) << button;

    Button focused;
    focused.StartIn(HS::Focused);
    focused.rules.ButtonUp(button);
    EXPECT_EQ(focused.face.clicks, 0) << button << ": a focused button with the pointer away never clicks";
  }
}

TEST(CommandRules, ADisabledButtonKeepsItsDisabledFaceAndIgnoresEverything) {
  Button b;
  b.StartIn(HS::Hover);
  b.rules.SetEnabled(false);
  EXPECT_EQ(b.face.LastSkin(), Skin::Disable);
  EXPECT_TRUE(b.face.paints.back().reversed) << "disabled while Hover: the Disable frame over the reversed gradient";
  EXPECT_FALSE(b.face.captionEnabled);
  EXPECT_EQ(b.face.changed, std::vector<std::string>{"Enabled"});
  b.face.Forget();
  // From here to FocusLost each event would act on an enabled button in some state; none may
  // paint, click or move the state out of Hover.
  b.rules.FocusGained();
  b.rules.MouseMove();
  b.rules.ButtonDown(LeftButton);
  b.rules.ButtonUp(LeftButton);
  b.rules.ButtonUp(RightButton);
  b.TickWithPointer(false);
  b.rules.FocusLost();
  EXPECT_TRUE(b.face.paints.empty());
  EXPECT_EQ(b.face.clicks, 0);
  EXPECT_EQ(b.rules.hoverState(), HS::Hover);
  // A size change repaints even when disabled, and must not bring back an enabled look.
  b.rules.SizeChanged();
  EXPECT_EQ(b.face.LastSkin(), Skin::Disable);
  EXPECT_FALSE(b.face.captionEnabled);
}

TEST(CommandRules, EnablingAFocusedButtonPaintsNormalButKeepsItsState) {
  Button b;
  b.StartIn(HS::Focused);
  b.rules.SetEnabled(false);
  b.rules.SetEnabled(true);
  // Enabling paints Normal, not Selected, although the state is Focused; the next move paints by
  // state again.
  EXPECT_EQ(b.face.LastSkin(), Skin::Normal);
  EXPECT_TRUE(b.face.captionEnabled);
  EXPECT_EQ(b.rules.hoverState(), HS::Focused);
  b.rules.MouseMove();
  EXPECT_EQ(b.face.LastSkin(), Skin::HighLightSelect);
}

TEST(CommandRules, BeforeInitializeThereIsNoHoverAndAPressGivesFocusWithoutClick) {
  Button b;
  b.StartIn(HS::NotStarted);
  EXPECT_FALSE(b.face.timerInterval.has_value());
  b.rules.MouseMove();
  EXPECT_TRUE(b.face.paints.empty());
  b.rules.ButtonDown(LeftButton);
  // The focus takes the state from NotStarted to Focused without Initialize, so moves count from
  // now on.
  b.rules.FocusGained();
  EXPECT_EQ(b.rules.hoverState(), HS::Focused);
  // The release finds Focused, not FocusedHover, hence no click; the second press below comes
  // after a move and does click.
  b.rules.ButtonUp(LeftButton);
  EXPECT_EQ(b.face.clicks, 0);
  b.rules.MouseMove();
  EXPECT_EQ(b.rules.hoverState(), HS::FocusedHover);
  b.rules.ButtonDown(LeftButton);
  b.rules.ButtonUp(LeftButton);
  EXPECT_EQ(b.face.clicks, 1);
}

TEST(CommandRules, APressOnAnIdleButtonThatSawNoMoveGivesFocusedAndNoClick) {
  Button b;
  b.StartIn(HS::Idle);
  b.rules.ButtonDown(LeftButton);
  // From Idle the focus gives Focused; a move before the press would have made it FocusedHover,
  // and the release would have clicked.
  b.rules.FocusGained();
  EXPECT_EQ(b.rules.hoverState(), HS::Focused);
  b.rules.ButtonUp(LeftButton);
  EXPECT_EQ(b.face.clicks, 0);
}

TEST(CommandRules, TabbingShowsSelectedOrPressedAndTabbingAwayNormal) {
  Button away;
  away.StartIn(HS::Idle);
  away.rules.FocusGained();
  EXPECT_EQ(away.face.LastSkin(), Skin::Selected);
  away.rules.FocusLost();
  EXPECT_EQ(away.face.LastSkin(), Skin::Normal);
  EXPECT_EQ(away.rules.hoverState(), HS::Idle);

  Button over;
  over.StartIn(HS::Hover);
  // No mouse button is down, yet Pressed is painted: the step from Hover to FocusedHover paints it
  // whatever brought the focus.
  over.rules.FocusGained();
  EXPECT_EQ(over.rules.hoverState(), HS::FocusedHover);
  EXPECT_EQ(over.face.LastSkin(), Skin::Pressed);
}

TEST(CommandRules, InitializeStartsTheHoverTimerAndPaintsNothing) {
  Button b;
  // Clears the paint made by the property read in the constructor.
  b.face.Forget();
  b.rules.Initialize();
  EXPECT_EQ(b.rules.hoverState(), HS::Idle);
  EXPECT_EQ(b.face.timerInterval, 100u);
  EXPECT_TRUE(b.face.paints.empty());
}

TEST(CommandRules, AFailedPointerQuerySkipsTheTick) {
  Button b;
  b.StartIn(HS::Hover);
  // No value is not the same as false: false would move Hover to Idle and paint Normal, while an
  // unknown position must change nothing.
  b.face.pointerOver = std::nullopt;
  // Called directly, since TickWithPointer would put a bool in place of the empty value.
  b.rules.HoverTick();
  EXPECT_EQ(b.rules.hoverState(), HS::Hover);
  EXPECT_TRUE(b.face.paints.empty());
}

}  // namespace
}  // namespace tobrelle::toolkit
