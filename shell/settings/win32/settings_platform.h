#pragma once
// The settings code's platform on Windows: kernel32's private-profile calls, the ANSI code page's
// lead bytes, CreateFileA, the folders, and the user's application-data folder. Holds no state; the shell
// can keep one of each for the process.

#include <optional>
#include <string>

#include "shell/settings/core/private_profile.h"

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

// A path in the ANSI code page, as the private-profile calls and CreateFileA take it: spelled exactly, or
// by its short name where a character has no spelling there; none when neither names it.
std::optional<std::string> AnsiPathOf(const std::wstring& path);

// The user's roaming application-data folder (%APPDATA%), without a trailing "\", as AnsiPathOf gives it;
// empty when the system names none, or AnsiPathOf cannot spell it.
std::string UserApplicationDataFolder();

}  // namespace tobrelle::shell
