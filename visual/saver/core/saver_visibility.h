#pragma once
// Whether anyone can see the saver, from what the system reports of the display and of the session. A
// saver that no one can see draws nothing: the display is off, or its session is not on any screen (a
// console or remote session disconnected, another user switched in, the session locked). Pure rules, so
// that every report and every order of reports can be driven by a test; the window procedure only reads
// the notifications and hands their numbers on.

#include <cstdint>
#include <optional>

namespace tobrelle::visual {

// The power settings that report a display's state, from the most specific to the least: the session's
// own display (Windows 8 and later; in a remote session, the screen the session is shown on), the
// console's display (Windows 8 and later), the monitor's power (every Windows since Vista).
enum class DisplaySetting { SessionDisplay, ConsoleDisplay, MonitorPower };
inline constexpr int kDisplaySettingCount = 3;

// A display setting's value (the notification's DWORD). Dimmed is still seen.
inline constexpr std::uint32_t kDisplayOff = 0;
inline constexpr std::uint32_t kDisplayOn = 1;
inline constexpr std::uint32_t kDisplayDimmed = 2;

// The session changes that concern the saver (WM_WTSSESSION_CHANGE's wParam); the others leave it as it is.
inline constexpr std::uint32_t kSessionConsoleConnect = 0x1;
inline constexpr std::uint32_t kSessionConsoleDisconnect = 0x2;
inline constexpr std::uint32_t kSessionRemoteConnect = 0x3;
inline constexpr std::uint32_t kSessionRemoteDisconnect = 0x4;
inline constexpr std::uint32_t kSessionLock = 0x7;
inline constexpr std::uint32_t kSessionUnlock = 0x8;

class SaverVisibility {
 public:
  // A display setting reported `value`. The most specific setting that has reported governs: a remote
  // session shown on a screen that is on draws while the console's display is off.
  void OnDisplayState(DisplaySetting setting, std::uint32_t value);

  // A session change `event` of `session`; the saver runs in `ownSession`. A change of another session
  // changes nothing. Disconnected or locked, its session is not seen until it is connected and unlocked
  // again: a session connected while it is locked shows the lock screen, not the saver.
  void OnSessionChange(std::uint32_t event, std::uint32_t session, std::uint32_t ownSession);

  // True until the system says otherwise.
  bool Seen() const;

 private:
  std::optional<bool> displayOff_[kDisplaySettingCount];  // by DisplaySetting, nothing before its first report
  bool disconnected_ = false;
  bool locked_ = false;
};

}  // namespace tobrelle::visual
