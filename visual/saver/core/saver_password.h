#pragma once
// The Windows 9x screen-saver password check. Only the 9x family keeps the saver password in its
// control-panel module; the NT family locks the workstation itself, so there nothing is asked.

#include <cstdint>

namespace tobrelle::visual {

// The system calls the check makes, so that the 9x path runs in tests on any system.
class SaverPasswordSystem {
 public:
  virtual ~SaverPasswordSystem() = default;
  virtual std::uint32_t PlatformId() = 0;           // dwPlatformId of GetVersionExA; 1 is the 9x family
  virtual bool LoadPasswordModule() = 0;            // LoadLibraryA("PASSWORD.CPL")
  virtual bool FindVerifier() = 0;                  // GetProcAddress(module, "VerifyScreenSavePwd")
  virtual void FreePasswordModule() = 0;            // FreeLibrary
  virtual void SetScreenSaverRunning(bool running) = 0;  // SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING)
  virtual bool VerifyPassword() = 0;                // VerifyScreenSavePwd(window) != 0; shows the system's dialog
};

inline constexpr std::uint32_t kPlatformWin32Windows = 1;

// True when the saver may close. `passwordDialogUp` is true exactly while the system's dialog is showing:
// its nested message loop runs inside this call, and the window procedure must not act on input meanwhile.
// The module is loaded and freed for every check.
bool CheckSaverPassword(SaverPasswordSystem& system, bool& passwordDialogUp);

}  // namespace tobrelle::visual
