#include "shell/show/core/show_mode.h"

namespace tobrelle::show {

ShowMode::ShowMode(ShowModeSystem& system, music::MusicModule& music, const shell::MusicSettings& settings,
                   bool cursorHidden)
    : system_(system),
      music_(music),
      settings_(settings),
      cursorHidden_(cursorHidden),
      musicKind_(settings.source == shell::kMusicFile ? MusicKindOf(settings.filePath) : MusicKind::None),
      createdAt_(system.Milliseconds()) {}

void ShowMode::SetTimer(ShowTimer timer, bool enabled) {
  timers_[static_cast<int>(timer)] = enabled;
  system_.SetTimerEnabled(timer, enabled);
}

void ShowMode::Load(const std::string& visualProgramPath) {
  system_.StartProgram(visualProgramPath);
  // The music starts at once, before the visual program shows anything.
  if (settings_.source == shell::kAudioCd) {
    music_.cd.OpenCdAudio();
    SetTimer(ShowTimer::CdSupervision, true);  // its first tick starts play
  }
  if (settings_.source == shell::kMusicFile) {
    if (musicKind_ == MusicKind::Wave) {
      music_.file.StartWavLoop(settings_.filePath);
    } else if (musicKind_ == MusicKind::Mp3) {
      music_.file.StartMp3(settings_.filePath);
      SetTimer(ShowTimer::Mp3Restart, true);
    }
  }
}

void ShowMode::OnTimer(ShowTimer timer) {
  if (unloaded_ || !TimerEnabled(timer)) return;  // a tick already queued when the timer was stopped
  switch (timer) {
    case ShowTimer::Mp3Restart:
      music_.file.RestartMp3IfEnded();
      break;
    case ShowTimer::CdSupervision:
      // Once supervision answers "stop" it never comes back.
      SetTimer(ShowTimer::CdSupervision, music_.cd.SuperviseCdAudio(settings_.repeatTrack));
      break;
    case ShowTimer::VisualWindowWatch:
      LookForVisualWindow();
      break;
  }
}

void ShowMode::LookForVisualWindow() {
  if (system_.VisualWindowExists()) {
    visualWindowSeen_ = true;
    return;
  }
  // Before the window has ever been seen, a slow start is not yet an end.
  if (!visualWindowSeen_ && system_.Milliseconds() - createdAt_ < kVisualWindowGraceMs) return;
  SetTimer(ShowTimer::VisualWindowWatch, false);
  Unload();
}

void ShowMode::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (TimerEnabled(ShowTimer::CdSupervision)) {
    SetTimer(ShowTimer::CdSupervision, false);
    music_.cd.CloseCdAudio();  // a CD whose supervision already stopped is left alone
  }
  if (settings_.source == shell::kMusicFile) {
    if (musicKind_ == MusicKind::Wave) music_.file.StopWav();
    if (musicKind_ == MusicKind::Mp3) music_.file.CloseMp3();
  }
  if (cursorHidden_) system_.ShowCursorAgain();
  system_.EndProcess();
}

}  // namespace tobrelle::show
