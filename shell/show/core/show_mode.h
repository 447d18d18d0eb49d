#pragma once
// Show mode: the shell starts the visual program, plays the chosen music while the visual program's
// window "Tesvarin_VC" exists, and then stops the music, gives the cursor back and ends. The hidden
// show-mode window only delivers its three timers and the system's end-of-session request here.

#include <cstdint>
#include <string>

#include "shell/music/core/music_module.h"
#include "shell/settings/core/music_settings.h"
#include "shell/show/core/music_kind.h"

namespace tobrelle::show {

enum class ShowTimer {
  Mp3Restart,         // restarts an MP3 that has ended
  CdSupervision,      // supervises the audio CD
  VisualWindowWatch,  // looks for the visual program's window
};
inline constexpr int kShowTimerCount = 3;

inline constexpr std::uint32_t kMp3RestartIntervalMs = 1000;
inline constexpr std::uint32_t kCdSupervisionIntervalMs = 200;
inline constexpr std::uint32_t kVisualWindowWatchIntervalMs = 50;

// How long show mode waits for the visual program's window to appear before a missing window counts
// as the end. The window carries its title about 200 ms after the start on an idle machine, but a
// screen saver starts when the machine has been left alone: disks may have spun down, and a virus
// scanner may hold the program's first read for seconds. Ten seconds covers that, and keeps a visual
// program that fails to start from leaving music playing to an empty room for longer than that.
inline constexpr std::uint32_t kVisualWindowGraceMs = 10000;

// What show mode asks of the system beside the music.
class ShowModeSystem {
 public:
  virtual ~ShowModeSystem() = default;
  // Starts the program at `path` with no arguments, in a normal window with focus; neither waits for
  // it nor keeps its process.
  virtual void StartProgram(const std::string& path) = 0;
  // A top-level window titled "Tesvarin_VC" exists.
  virtual bool VisualWindowExists() = 0;
  virtual void SetTimerEnabled(ShowTimer timer, bool enabled) = 0;
  virtual void ShowCursorAgain() = 0;  // one ShowCursor(TRUE)
  virtual void EndProcess() = 0;       // at once: no further window events run
  virtual std::uint32_t Milliseconds() = 0;
};

class ShowMode {
 public:
  // `cursorHidden`: the start-up routine hid the cursor once (the "S" switch), so the end shows it once.
  ShowMode(ShowModeSystem& system, music::MusicModule& music, const shell::MusicSettings& settings,
           bool cursorHidden);

  // The window's load step: the visual program, then the music. VisualWindowWatch runs from the window's creation.
  void Load(const std::string& visualProgramPath);

  void OnTimer(ShowTimer timer);

  // The unload step, whatever asked for it (VisualWindowWatch or the system ending the session). Runs once.
  void Unload();

  bool TimerEnabled(ShowTimer timer) const { return timers_[static_cast<int>(timer)]; }

 private:
  void SetTimer(ShowTimer timer, bool enabled);
  void LookForVisualWindow();

  ShowModeSystem& system_;
  music::MusicModule& music_;
  const shell::MusicSettings& settings_;
  bool cursorHidden_;
  MusicKind musicKind_ = MusicKind::None;
  std::uint32_t createdAt_;
  bool visualWindowSeen_ = false;
  bool unloaded_ = false;
  bool timers_[kShowTimerCount] = {false, false, true};
};

}  // namespace tobrelle::show
