#pragma once
// The settings code's platform on Windows: kernel32's private-profile calls, the ANSI code page's
// lead bytes and CreateFileA. Holds no state; the shell can keep one of each for the process.

#include "shell/settings/private_profile.h"

namespace tobrelle::shell {

class Win32PrivateProfile final : public PrivateProfile {
 public:
  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override;
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override;
};

class Win32FileAccess final : public FileAccess {
 public:
  bool IsLeadByte(unsigned char byte) const override;
  bool CanOpenForReading(const char* path) const override;
};

}  // namespace tobrelle::shell
