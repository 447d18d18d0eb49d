#pragma once
// The password check's system calls on a real system: the version, the control-panel module and its
// dialog, and the system-wide "a screen saver runs" flag.

#include <windows.h>

#include "visual/saver/core/saver_password.h"

namespace tobrelle::visual {

class Win32PasswordSystem final : public SaverPasswordSystem {
 public:
  explicit Win32PasswordSystem(HWND window) : window_(window) {}
  ~Win32PasswordSystem() override;

  std::uint32_t PlatformId() override;
  bool LoadPasswordModule() override;
  bool FindVerifier() override;
  void FreePasswordModule() override;
  void SetScreenSaverRunning(bool running) override;
  bool VerifyPassword() override;

 private:
  using VerifyScreenSavePwdFunction = BOOL(WINAPI*)(HWND);
  HWND window_;
  HMODULE module_ = nullptr;
  VerifyScreenSavePwdFunction verify_ = nullptr;
};

}  // namespace tobrelle::visual
