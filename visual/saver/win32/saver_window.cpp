#include "visual/saver/win32/saver_window.h"

#include "common/settings/win32/settings_platform.h"
#include "visual/saver/win32/monitor_window.h"
#include "visual/saver/win32/paced_message_loop.h"
#include "visual/saver/win32/saver.h"

namespace tobrelle::visual {

namespace {

constexpr int kIconResource = TOBRELLE_SAVER_ICON;

}  // namespace

int RunSaver(HINSTANCE instance) {
  WNDCLASSA saverClass{};
  saverClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  saverClass.lpfnWndProc = MonitorWindow::Procedure;
  saverClass.hInstance = instance;
  saverClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
  saverClass.hCursor = nullptr;
  saverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  saverClass.lpszClassName = kSaverClassName;

  // A saver window of the system's screen-saver class still titled "Screensaver": another saver built on
  // that class, or one of these windows being created. It is brought forward rather than a second saver
  // stacked over it. A window of this program that is up already carries the title "Tesvarin_VC" and is
  // not found.
  HWND existing = FindWindowA(kSaverClassName, kTitleAtCreation);
  if (existing != nullptr && IsWindow(existing)) {
    SetForegroundWindow(existing);
    return 0;
  }

  if (!RegisterClassA(&saverClass)) return 0;
  // It lies beside the shell and starts with no arguments: the look comes from the shell's settings file.
  Saver saver(instance, common::LoadProgramLookSettings());
  // The primary display's size is read with the monitors, for a system that lists none.
  saver.CoverMonitors();
  if (!saver.AnyWindowLive()) return 0;

  return RunPacedMessageLoop(saver);
}

}  // namespace tobrelle::visual
