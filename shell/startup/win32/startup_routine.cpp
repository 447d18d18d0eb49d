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

// Says that the settings file is there but cannot be read now, and that nothing in it is lost.
void SayNotRead(const std::string& file, const texts::ShellTexts& texts) {
  std::wstring message = texts.Get(IDS_SETTINGS_NOT_READ);
  if (message.empty()) message = L"%1";
  const size_t mark = message.find(L"%1");
  // The path is the ANSI code page's bytes, as the private-profile calls are given it.
  if (mark != std::wstring::npos) message.replace(mark, 2, toolkit::WideFromAnsi(file));
  toolkit::ShowMessageBox(nullptr, message, kApplicationTitle, MB_OK | MB_ICONWARNING);
}

// Modal, with no owner window; the shell ends when the dialog has closed. The platform's reader takes a
// settings file another program holds for no file: the dialog would show the defaults, and Set would write
// them over the user's settings. So the settings are read once more here, between two looks at the file,
// and where it cannot be read the dialog does not open: the message names the file instead.
int RunSettingsDialog(shell::MusicSettings& settings, const common::SettingsPlaces& places,
                      common::PrivateProfile& profile, common::SettingsFolders& folders,
                      const common::FileAccess& files, const texts::ShellTexts& texts) {
  std::optional<std::string> notRead = common::SettingsFileNotReadable(places, folders);
  common::LookSettings look;
  if (!notRead) {
    const std::string file = common::SettingsFileToRead(places, folders);
    shell::LoadMusicSettings(settings, file, profile, files);
    look = common::LoadLookSettings(file, profile);
    notRead = common::SettingsFileNotReadable(places, folders);
  }
  if (notRead) {
    SayNotRead(*notRead, texts);
    return 0;
  }
  dialog::SettingsDialog settingsDialog({settings, places, folders, look, texts});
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
      return RunSettingsDialog(settings, places, profile, folders, files, texts::ShellTexts(texts::UserTextLanguage()));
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
