#include "common/settings/win32/settings_platform.h"

#include "common/settings/core/look_settings_file.h"
#include "common/settings/core/module_path.h"

#include <windows.h>

#include <shlobj.h>

#include <optional>

namespace tobrelle::common {

std::uint32_t Win32PrivateProfile::GetString(const char* section, const char* key, const char* defaultValue,
                                             char* buffer, std::uint32_t size, const char* file) {
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
}

bool Win32PrivateProfile::WriteString(const char* section, const char* key, const char* value, const char* file) {
  return WritePrivateProfileStringA(section, key, value, file) != FALSE;
}

bool Win32FileAccess::IsLeadByte(unsigned char byte) const { return IsDBCSLeadByte(byte) != FALSE; }

bool Win32FileAccess::CanOpenForReading(const char* path) const {
  // Others may hold the file open for reading or writing; only an exclusive holder, missing access
  // or a folder (which CreateFile opens only with FILE_FLAG_BACKUP_SEMANTICS) make the test fail.
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool Win32SettingsFolders::FileIsThere(const char* path) const {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32SettingsFolders::MakeFolder(const char* path) {
  if (CreateDirectoryA(path, nullptr)) return true;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string Win32SettingsFolders::CopyForSaving(const std::string& file) {
  const std::string copy = file + ".new";
  Discard(copy);  // left by a save that was cut short
  if (GetFileAttributesA(copy.c_str()) != INVALID_FILE_ATTRIBUTES) return {};
  if (FileIsThere(file.c_str()) && !CopyFileA(file.c_str(), copy.c_str(), FALSE)) return {};
  return copy;
}

bool Win32SettingsFolders::PutInPlace(const std::string& copy, const std::string& file) {
  // Every key written through to the copy before it moves (the profile calls may hold writes back).
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
  if (FileIsThere(file.c_str()) &&
      ReplaceFileA(file.c_str(), copy.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return true;
  }
  return MoveFileExA(copy.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void Win32SettingsFolders::Discard(const std::string& copy) {
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);  // a copy of a read-only file is read-only
  DeleteFileA(copy.c_str());
}

namespace {

// The path in the ANSI code page, or nothing when a character has no exact spelling there (a best-fit
// look-alike would name another file).
std::optional<std::string> ExactAnsi(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  BOOL substituted = FALSE;
  const int size = static_cast<int>(path.size());
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), size, nullptr, 0, nullptr, &substituted);
  if (n <= 0 || substituted) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), size, out.data(), n, nullptr, &substituted);
  if (substituted) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> AnsiPathOf(const std::wstring& path) {
  if (auto ansi = ExactAnsi(path)) return ansi;
  // A name outside the ANSI code page: its short name is plain ASCII where the volume keeps short names.
  const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring shortName(n, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortName.data(), n);
  if (written == 0 || written >= n) return std::nullopt;
  shortName.resize(written);
  return ExactAnsi(shortName);
}

std::string UserApplicationDataFolder() {
  wchar_t folder[MAX_PATH] = L"";
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
  return AnsiPathOf(folder).value_or(std::string());
}

std::optional<std::string> ProgramFolder() {
  const auto path = ReadWholePath<wchar_t>([](wchar_t* buffer, std::uint32_t size) {
    return static_cast<std::uint32_t>(GetModuleFileNameW(nullptr, buffer, size));
  });
  if (!path) return std::nullopt;
  const auto folder = FolderOfPath<wchar_t>(*path);
  if (!folder) return std::nullopt;
  return AnsiPathOf(*folder);
}

std::optional<SettingsPlaces> ProgramSettingsPlaces() {
  const std::optional<std::string> folder = ProgramFolder();
  if (!folder) return std::nullopt;
  return SettingsPlacesFor(*folder, UserApplicationDataFolder());
}

LookSettings LoadProgramLookSettings() {
  const std::optional<SettingsPlaces> places = ProgramSettingsPlaces();
  if (!places) return LookSettings{};
  Win32PrivateProfile profile;
  Win32SettingsFolders folders;
  return LoadLookSettings(SettingsFileToRead(*places, folders), profile);
}

}  // namespace tobrelle::common
