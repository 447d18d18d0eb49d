/*
 * Replays short histories of display and session reports through a fresh SaverVisibility and
 * checks whether the saver counts as seen after the last one. Each table row is one history; the
 * loop passes its display reports to OnDisplayState and its session events to OnSessionChange.
 * Together the rows fix how the two sources combine: the display must not be off, and the session
 * must be both connected and unlocked.
 */
#include "visual/saver/core/saver_visibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

// The two ids need only differ, since the test hands kOwn over as the saver's session instead of
// asking the system.
constexpr std::uint32_t kOwn = 3;    // the saver's session
constexpr std::uint32_t kOther = 5;  // another user's

// One report of the system's, as the saver's window receives it.
struct Report {
  bool display;            // a display setting (else a session change)
  DisplaySetting setting;  // display: which one
  std::uint32_t value;     // display: its DWORD; session: the WTS_* event
  std::uint32_t session;   // session: whose
};

Report Display(DisplaySetting setting, std::uint32_t value) { return {true, setting, value, 0}; }
// The setting is a filler that the loop does not read for a session change. The session defaults
// to the saver's own, so a row names one only when the event belongs to somebody else.
Report Session(std::uint32_t event, std::uint32_t session = kOwn) {
  return {false, DisplaySetting::SessionDisplay, event, session};
}

constexpr auto kConsole = DisplaySetting::ConsoleDisplay;
constexpr auto kSessionDisplay = DisplaySetting::SessionDisplay;
constexpr auto kMonitor = DisplaySetting::MonitorPower;

struct Case {
  const char* name;
  std::vector<Report> reports;
  bool seen;  // after the last
};

// Where settings disagree, the session's display outranks the console's, and the console's
// outranks the monitor's power, whichever came last: console off, then monitor on, stays unseen.
// Lock and connection are separate conditions: after lock, disconnect, connect the session is
// connected yet still locked, so the answer is false.
const Case kCases[] = {
    {"nothing reported: seen", {}, true},
    {"the console's display off", {Display(kConsole, kDisplayOff)}, false},
    {"off, then on again", {Display(kConsole, kDisplayOff), Display(kConsole, kDisplayOn)}, true},
    {"off, then dimmed: dimmed is still seen", {Display(kConsole, kDisplayOff), Display(kConsole, kDisplayDimmed)},
     true},
    {"dimmed at once", {Display(kConsole, kDisplayDimmed)}, true},
    {"a value the system may add later is no off", {Display(kConsole, 7)}, true},
    {"the session's display off", {Display(kSessionDisplay, kDisplayOff)}, false},
    {"the monitor's power off, on a system without the display state", {Display(kMonitor, kDisplayOff)}, false},
    // Windows sends each setting's state at registration, the session's among them where it has one.
    {"a remote session shown while the console's display is off",
     {Display(kSessionDisplay, kDisplayOn), Display(kConsole, kDisplayOff)}, true},
    {"the session's display governs in either order",
     {Display(kConsole, kDisplayOn), Display(kSessionDisplay, kDisplayOff), Display(kConsole, kDisplayOn)}, false},
    {"the console's state governs the monitor's power",
     {Display(kMonitor, kDisplayOn), Display(kConsole, kDisplayOff)}, false},
    {"the monitor's power back on does not override the console's off",
     {Display(kConsole, kDisplayOff), Display(kMonitor, kDisplayOn)}, false},
    {"the console session disconnected (another user switched in)", {Session(kSessionConsoleDisconnect)}, false},
    {"the remote session disconnected", {Session(kSessionRemoteDisconnect)}, false},
    {"the session locked", {Session(kSessionLock)}, false},
    {"connected again", {Session(kSessionConsoleDisconnect), Session(kSessionConsoleConnect)}, true},
    {"disconnected remotely, connected at the console",
     {Session(kSessionRemoteDisconnect), Session(kSessionConsoleConnect)}, true},
    {"connected remotely", {Session(kSessionConsoleDisconnect), Session(kSessionRemoteConnect)}, true},
    {"unlocked again", {Session(kSessionLock), Session(kSessionUnlock)}, true},
    {"connected while still locked: the lock screen shows",
     {Session(kSessionLock), Session(kSessionConsoleDisconnect), Session(kSessionConsoleConnect)}, false},
    {"unlocked while still disconnected", {Session(kSessionRemoteDisconnect), Session(kSessionLock),
                                           Session(kSessionUnlock)}, false},
    {"another session's disconnection", {Session(kSessionConsoleDisconnect, kOther)}, true},
    {"another session's lock", {Session(kSessionLock, kOther)}, true},
    {"another session's connection does not connect this one",
     {Session(kSessionRemoteDisconnect), Session(kSessionRemoteConnect, kOther)}, false},
    {"logon and logoff leave it as it is", {Session(kSessionLock), Session(0x5), Session(0x6)}, false},
    {"a display on does not show a locked session", {Session(kSessionLock), Display(kConsole, kDisplayOn)}, false},
    {"unlocked onto a display that is off", {Display(kConsole, kDisplayOff), Session(kSessionLock),
                                              Session(kSessionUnlock)}, false},
};

TEST(SaverVisibility, FollowsTheDisplayAndTheSession) {
  for (const Case& c : kCases) {
    SaverVisibility visibility;
    for (const Report& r : c.reports) {
      if (r.display) {
        visibility.OnDisplayState(r.setting, r.value);
      } else {
        // kOwn goes along with each event so that a report about kOther can be told apart and
        // leave the state alone.
        visibility.OnSessionChange(r.value, r.session, kOwn);
      }
    }
    // Only the state after the last report is checked; a state in between needs a row of its own,
    // as the off row and the off-then-on row show.
    EXPECT_EQ(visibility.Seen(), c.seen) << c.name;
  }
}

}  // namespace
}  // namespace tobrelle::visual
