#pragma once
// A saver window's registration for what the system reports of the display and of the session: the
// display settings' power notifications (WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE) and the session's
// changes (WM_WTSSESSION_CHANGE). Windows sends each display setting's state at once on registration.
// A system that offers a setting or the session notifications not at all leaves the saver drawing as if
// seen.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "visual/saver/core/saver_visibility.h"

namespace tobrelle::visual {

class DisplayNotifications {
 public:
  // Registers `window` for them all; undone by the destructor, while the window still exists.
  explicit DisplayNotifications(HWND window);
  ~DisplayNotifications();
  DisplayNotifications(const DisplayNotifications&) = delete;
  DisplayNotifications& operator=(const DisplayNotifications&) = delete;

 private:
  HWND window_;
  HPOWERNOTIFY settings_[kDisplaySettingCount] = {};
  bool sessionRegistered_ = false;
};

// A display setting's report in a PBT_POWERSETTINGCHANGE's POWERBROADCAST_SETTING; nothing for another
// setting or a record without its DWORD.
struct DisplayStateReport {
  DisplaySetting setting;
  std::uint32_t value;
};
std::optional<DisplayStateReport> ReadDisplayStateReport(const POWERBROADCAST_SETTING& record);

// The session the saver runs in.
std::uint32_t OwnSessionId();

}  // namespace tobrelle::visual
