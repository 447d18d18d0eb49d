#pragma once
// The settings code's platform on Windows: kernel32's private-profile calls, the ANSI code page's
// lead bytes, CreateFileA, the folders, and the user's application-data folder. Holds no state; the shell
// can keep one of each for the process.

#include <optional>
#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_places.h"

namespace tobrelle::common {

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
  std::optional<std::string> ReadBytes(const std::string& path) const override;
  // CreateFileA with CREATE_NEW, one WriteFile, FlushFileBuffers; a file it could not finish is removed.
  bool WriteNewFile(const std::string& path, const std::string& bytes) override;
  // MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: one rename. ReplaceFile is not
  // used: it may move the old file aside first, leaving a moment with no file of that name.
  bool PutInPlace(const std::string& copy, const std::string& file) override;
  bool Remove(const std::string& path) override;
  // FindFirstFileA on "<file>.*".
  std::optional<std::vector<std::string>> FilesNamedAfter(const std::string& file) const override;
  // GetSystemTimeAsFileTime and GetCurrentProcessId.
  SaveStamp NewSaveStamp() override;
  // The "rf*.tmp" files in the file's folder: ReplaceFile's name for the old file it moves aside.
  std::vector<std::string> LeftAsideBesides(const std::string& file) const override;
};

// A path in the ANSI code page, as the private-profile calls and CreateFileA take it: spelled exactly, or
// by its short name where a character has no spelling there; none when neither names it.
std::optional<std::string> AnsiPathOf(const std::wstring& path);

// The folder of the running program (Tobrelle.scr or Tobrelle.dll, which lie side by side), without a
// trailing "\", as AnsiPathOf gives it; none when its path cannot be read or spelled in the ANSI code page.
std::optional<std::string> ProgramFolder();

// The places of the settings file for the running program, from its folder and the user's: what the
// shell reads and saves, and what the visual program and the preview read the look from. None without
// the program's folder.
std::optional<SettingsPlaces> ProgramSettingsPlaces();

// The look kept in the running program's settings file (look_settings_file.h): what the visual program,
// which lies beside the shell and starts with no arguments, and the preview draw. The defaults where there
// is no folder, no file or no look in it.
LookSettings LoadProgramLookSettings();

// The user's roaming application-data folder (%APPDATA%), without a trailing "\", as AnsiPathOf gives it;
// empty when the system names none, or AnsiPathOf cannot spell it.
std::string UserApplicationDataFolder();

}  // namespace tobrelle::common
