#include "visual/saver/core/saver_password.h"

namespace tobrelle::visual {

bool CheckSaverPassword(SaverPasswordSystem& system, bool& passwordDialogUp) {
  if (system.PlatformId() != kPlatformWin32Windows) return true;
  if (!system.LoadPasswordModule()) return true;
  if (!system.FindVerifier()) {
    system.FreePasswordModule();
    return true;
  }
  // The system is told a saver runs only while its dialog is up, so that Ctrl+Alt+Del and task
  // switching stay blocked exactly for that time.
  system.SetScreenSaverRunning(true);
  passwordDialogUp = true;
  bool accepted = system.VerifyPassword();
  passwordDialogUp = false;
  system.SetScreenSaverRunning(false);
  system.FreePasswordModule();
  return accepted;
}

}  // namespace tobrelle::visual
