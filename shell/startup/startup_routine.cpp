// Tobrelle.scr: the start-up routine that Windows runs with a screen-saver switch. It refuses to run
// beside another instance that shows the saver or its settings, then previews, configures or shows.

#include <windows.h>

#include <string>

#include "message_box.h"
#include "message_loop.h"
#include "shell/music/music_module.h"
#include "shell/music/winmm_music_platform.h"
#include "shell/preview/preview_window.h"
#include "shell/settings/settings_file.h"
#include "shell/settings/settings_file_format.h"
#include "shell/settings/win32_settings.h"
#include "shell/show/show_mode_window.h"
#include "settings_dialog.h"
#include "shell_texts.h"
#include "shell/startup/cursor_zoom.h"
#include "shell/startup/screen_saver_switches.h"
#include "shell/startup/startup_plan.h"
#include "shell/startup/win32_cursor_zoom.h"

namespace tobrelle::shell {
namespace {

constexpr wchar_t kApplicationTitle[] = L"Tobrelle";

// The folder of Tobrelle.scr, without a trailing "\".
std::string ShellFolder() {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length < MAX_PATH ? length : 0);
  size_t slash = folder.find_last_of('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool AnotherInstanceShowing() {
  // Both are always looked for: the show-mode window and the settings dialog.
  bool showing = FindWindowA(nullptr, "Tesvarin_Main") != nullptr;
  bool configuring = FindWindowA(nullptr, "<Tobrelle>") != nullptr;
  return showing || configuring;
}

HWND HostWindow(std::uint32_t number) {
  // Window handles are 32-bit values, sign-extended on 64-bit Windows.
  return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<std::int32_t>(number)));
}

int RunPreview(std::string_view arguments) {
  PreviewWindow preview;
  if (!preview.ShowIn(HostWindow(HostWindowNumber(arguments)))) return 0;
  return toolkit::RunMessageLoop();
}

// Modal, with no owner window; the shell ends when the dialog has closed.
int RunSettingsDialog(MusicSettings& settings, const std::string& settingsFile, PrivateProfile& profile,
                      const texts::ShellTexts& texts) {
  SavedCursorPoint savedCursor;  // the pointer's position when the dialog loaded, for both zooms
  Win32ZoomPlatform zoom;
  dialog::SettingsDialog settingsDialog(
      {settings, settingsFile, profile, zoom, savedCursor, texts, texts::DialogFontOnThisSystem(texts.language())});
  if (settingsDialog.Load()) settingsDialog.ShowModal();
  return 0;
}

int Start() {
  std::string_view arguments = ArgumentsOf(GetCommandLineA());
  StartupFacts facts{AnotherInstanceShowing(), false};

  // Process-wide for the shell: its music choice and the music module with its reply buffers.
  MusicSettings settings;
  music::WinmmMusicPlatform musicPlatform;
  music::MusicModule music(musicPlatform);

  std::string folder = ShellFolder();
  std::string visualProgram = folder + "\\Tobrelle.dll";
  Win32FileAccess files;
  Win32PrivateProfile profile;
  if (PlanStartup(arguments, facts).loadSettings) {
    LoadMusicSettings(settings, SettingsFilePath(folder), profile, files);
    facts.visualProgramPresent = FileExists(visualProgram, files);
  }

  StartupPlan plan = PlanStartup(arguments, facts);
  switch (plan.outcome) {
    case StartupOutcome::EndAtOnce:
      return 0;
    case StartupOutcome::Preview:
      return RunPreview(arguments);
    case StartupOutcome::ReportMissingVisual:
      toolkit::ShowMessageBox(nullptr, texts::ShellTexts(texts::UserTextLanguage()).Get(IDS_VISUAL_MISSING),
                              kApplicationTitle, MB_OK);
      return 0;
    case StartupOutcome::Configure:
      return RunSettingsDialog(settings, SettingsFilePath(folder), profile,
                               texts::ShellTexts(texts::UserTextLanguage()));
    case StartupOutcome::Show:
      break;
  }

  if (plan.hideCursor) ShowCursor(FALSE);
  ShowModeWindow show(music, settings, plan.hideCursor);
  show.Load(visualProgram);
  // Show mode ends the process itself, from its unload step.
  return toolkit::RunMessageLoop();
}

}  // namespace
}  // namespace tobrelle::shell

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return tobrelle::shell::Start(); }
