#include "visual/saver/core/saver_visibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace tobrelle::visual {
namespace {

// One report of the system's, as the saver's window receives it.
struct Report {
  DisplaySetting setting;
  std::uint32_t value;  // its DWORD
};

Report Display(DisplaySetting setting, std::uint32_t value) { return {setting, value}; }

constexpr auto kConsole = DisplaySetting::ConsoleDisplay;
constexpr auto kSessionDisplay = DisplaySetting::SessionDisplay;
constexpr auto kMonitor = DisplaySetting::MonitorPower;

struct Case {
  const char* name;
  std::vector<Report> reports;
  bool seen;  // after the last
};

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
};

TEST(SaverVisibility, FollowsTheDisplay) {
  for (const Case& c : kCases) {
    SaverVisibility visibility;
    for (const Report& r : c.reports) visibility.OnDisplayState(r.setting, r.value);
    EXPECT_EQ(visibility.Seen(), c.seen) << c.name;
  }
}

}  // namespace
}  // namespace tobrelle::visual
