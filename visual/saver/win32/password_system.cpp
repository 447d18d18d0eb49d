/*
 * The Windows side of the saver's password check. The module is loaded first, then its export is
 * looked up, called with the saver's window and freed again; `module_` and `verify_` carry the
 * state between these calls.
 */
#include "visual/saver/win32/password_system.h"

namespace tobrelle::visual {

Win32PasswordSystem::~Win32PasswordSystem() { FreePasswordModule(); }

std::uint32_t Win32PasswordSystem::PlatformId() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;  // 148
  static_assert(sizeof(OSVERSIONINFOA) == 148);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&info)) return 0;  // unknown counts as the NT family: no password is asked
#pragma GCC diagnostic pop
  return info.dwPlatformId;
}

bool Win32PasswordSystem::LoadPasswordModule() {
  module_ = LoadLibraryA("PASSWORD.CPL");
  return module_ != nullptr;
}

bool Win32PasswordSystem::FindVerifier() {
  verify_ = reinterpret_cast<VerifyScreenSavePwdFunction>(
      reinterpret_cast<void*>(GetProcAddress(module_, "VerifyScreenSavePwd")));
  return verify_ != nullptr;
}

// Clears both pointers, as `verify_` points into the module's code. A second call, such as the
// destructor's, then does nothing.
void Win32PasswordSystem::FreePasswordModule() {
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
  verify_ = nullptr;
}

void Win32PasswordSystem::SetScreenSaverRunning(bool running) {
  UINT previous = 0;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0);
}

// Without a verifier the answer is a refusal; otherwise any nonzero result accepts.
bool Win32PasswordSystem::VerifyPassword() { return verify_ != nullptr && verify_(window_) != FALSE; }

}  // namespace tobrelle::visual
