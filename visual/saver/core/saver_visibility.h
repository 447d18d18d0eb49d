#pragma once
// Whether anyone can see the saver, from what the system reports of the display. A saver that no one can
// see draws nothing: the display is off. Pure rules, so that every report and every order of reports can
// be driven by a test; the window procedure only reads the notifications and hands their numbers on.

#include <cstdint>
#include <optional>

namespace tobrelle::visual {

// The power settings that report a display's state, from the most specific to the least: the session's
// own display (Windows 8 and later; in a remote session, the screen the session is shown on), the
// console's display (Windows 8 and later), the monitor's power (every Windows since Vista).
enum class DisplaySetting { SessionDisplay, ConsoleDisplay, MonitorPower };

// A display setting's value (the notification's DWORD). Dimmed is still seen.
inline constexpr std::uint32_t kDisplayOff = 0;
inline constexpr std::uint32_t kDisplayOn = 1;
inline constexpr std::uint32_t kDisplayDimmed = 2;

class SaverVisibility {
 public:
  // A display setting reported `value`. The most specific setting that has reported governs: a remote
  // session shown on a screen that is on draws while the console's display is off.
  void OnDisplayState(DisplaySetting setting, std::uint32_t value);

  // True until the system says otherwise.
  bool Seen() const;

 private:
  std::optional<bool> displayOff_[3];  // by DisplaySetting, nothing before its first report
};

}  // namespace tobrelle::visual
