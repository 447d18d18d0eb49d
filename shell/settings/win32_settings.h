#pragma once
// The settings code's platform on Windows: kernel32's private-profile calls, the ANSI code page's
// lead bytes, CreateFileA, the folders, and the user's application-data folder. Holds no state; the shell
// can keep one of each for the process.

#include <string>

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

class Win32SettingsFolders final : public SettingsFolders {
 public:
  bool FileIsThere(const char* path) const override;
  bool MakeFolder(const char* path) override;
};

// The user's roaming application-data folder (%APPDATA%), without a trailing "", in the ANSI code page
// as the private-profile calls take it; empty when the system names none, or names one that the ANSI code
// page cannot spell even in its short form.
std::string UserApplicationDataFolder();

}  // namespace tobrelle::shell
