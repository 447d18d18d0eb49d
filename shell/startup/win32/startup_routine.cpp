// Tobrelle.scr: the start-up routine that Windows runs with a screen-saver switch. It refuses to run
// beside another instance that shows the saver or its settings, then previews, configures or shows.

#include <windows.h>

#include <optional>
#include <string>

#include "common/program_names.h"
#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/settings_file_format.h"
#include "common/settings/core/settings_places.h"
#include "common/settings/win32/settings_platform.h"
#include "shell/dialog/win32/settings_dialog.h"
#include "shell/music/core/music_module.h"
#include "shell/music/win32/winmm_music_platform.h"
#include "shell/preview/win32/preview_window.h"
#include "shell/settings/core/settings_file.h"
#include "shell/show/core/show_mode_start.h"
#include "shell/show/win32/show_mode_window.h"
#include "shell/startup/core/screen_saver_switches.h"
#include "shell/startup/core/startup_plan.h"
#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/win32/message_box.h"
#include "shell/toolkit/win32/message_loop.h"

namespace tobrelle::startup {
namespace {

constexpr wchar_t kApplicationTitle[] = L"Tobrelle";

bool AnotherInstanceShowing() {
  // Both are always looked for: the show-mode window and the settings dialog.
  bool showing = FindWindowA(nullptr, TOBRELLE_SHOW_WINDOW_TITLE) != nullptr;
  bool configuring = FindWindowA(nullptr, TOBRELLE_SETTINGS_DIALOG_CAPTION) != nullptr;
  return showing || configuring;
}

HWND HostWindow(std::uint32_t number) {
  // Window handles are 32-bit values, sign-extended on 64-bit Windows.
  return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<std::int32_t>(number)));
}

int RunPreview(std::string_view arguments) {
  preview::PreviewWindow preview;
  if (!preview.ShowIn(HostWindow(HostWindowNumber(arguments)), common::LoadProgramLookSettings())) return 0;
  return preview.RunUntilGone();
}

// Modal, with no owner window; the shell ends when the dialog has closed.
int RunSettingsDialog(shell::MusicSettings& settings, const common::SettingsPlaces& places,
                      common::PrivateProfile& profile, common::SettingsFolders& folders,
                      const texts::ShellTexts& texts) {
  const common::LookSettings look = common::LoadLookSettings(common::SettingsFileToRead(places, folders), profile);
  dialog::SettingsDialog settingsDialog({settings, places, profile, folders, look, texts});
  if (settingsDialog.Load()) settingsDialog.ShowModal();
  return 0;
}

class ShowModeStart final : public show::ShowModeStartSystem {
 public:
  ShowModeStart(show::ShowModeWindow& window, const std::string& visualProgram)
      : window_(window), visualProgram_(visualProgram) {}
  void HideCursor() override { ShowCursor(FALSE); }
  void ShowCursorAgain() override { ShowCursor(TRUE); }
  bool LoadShowModeWindow() override { return window_.Load(visualProgram_); }
  // Show mode ends the process itself, from its unload step.
  int RunMessageLoop() override { return toolkit::RunMessageLoop(); }

 private:
  show::ShowModeWindow& window_;
  const std::string& visualProgram_;
};

int Start() {
  std::string_view arguments = ArgumentsOf(GetCommandLineA());
  StartupFacts facts{AnotherInstanceShowing(), false};

  // Process-wide for the shell: its music choice and the music module with its reply buffers.
  shell::MusicSettings settings;
  music::WinmmMusicPlatform musicPlatform;
  music::MusicModule music(musicPlatform);

  const std::optional<std::string> folder = common::ProgramFolder();
  const std::string visualProgram = folder.value_or(std::string()) + "\\" TOBRELLE_VISUAL_PROGRAM_FILE;
  common::Win32FileAccess files;
  common::Win32PrivateProfile profile;
  common::Win32SettingsFolders folders;
  common::SettingsPlaces places;
  // Without its own folder the shell can find neither its program nor its settings: the program counts
  // as missing, and nothing is read from wherever an empty folder would point.
  if (PlanStartup(arguments, facts).loadSettings && folder) {
    places = common::SettingsPlacesFor(*folder, common::UserApplicationDataFolder());
    shell::LoadMusicSettings(settings, common::SettingsFileToRead(places, folders), profile, files);
    facts.visualProgramPresent = shell::FileExists(visualProgram, files);
  }

  StartupPlan plan = PlanStartup(arguments, facts);
  switch (plan.outcome) {
    case StartupOutcome::EndAtOnce:
      return 0;
    case StartupOutcome::Preview:
      return RunPreview(arguments);
    case StartupOutcome::ReportMissingVisual:
      // OK alone and no icon: the text says all there is to say.
      toolkit::ShowMessageBox(nullptr, texts::ShellTexts(texts::UserTextLanguage()).Get(IDS_VISUAL_MISSING),
                              kApplicationTitle, MB_OK);
      return 0;
    case StartupOutcome::Configure:
      return RunSettingsDialog(settings, places, profile, folders, texts::ShellTexts(texts::UserTextLanguage()));
    case StartupOutcome::Show:
      break;
  }

  show::ShowModeWindow show(music, settings, plan.hideCursor);
  ShowModeStart start(show, visualProgram);
  return show::StartShowMode(start, plan.hideCursor);
}

}  // namespace
}  // namespace tobrelle::startup

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return tobrelle::startup::Start(); }
