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

namespace {

// The folder of a path in the ANSI code page, with its "\"; a "\" byte that is the second half of a
// two-byte character does not end a folder.
std::string FolderWithSlash(const std::string& path) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < path.size(); i += IsDBCSLeadByte(static_cast<BYTE>(path[i])) ? 2 : 1) {
    if (path[i] == '\\') end = i + 1;
  }
  return path.substr(0, end);
}

std::optional<std::wstring> WideOf(const std::string& ansi) {
  const int size = static_cast<int>(ansi.size());
  const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), size, wide.data(), n) != n) return std::nullopt;
  return wide;
}

// The path as the wide calls take it: a path as long as MAX_PATH or longer (a copy's name adds its stamp
// to a long folder's file) in the form that lifts that limit, "\\?\" before its drive or "\\?\UNC\"
// in place of a share's "\\".
std::optional<std::wstring> WidePath(const std::string& ansi) {
  std::optional<std::wstring> wide = WideOf(ansi);
  if (!wide || wide->size() < MAX_PATH || wide->rfind(L"\\\\?\\", 0) == 0) return wide;
  if (wide->size() > 2 && (*wide)[1] == L':' && (*wide)[2] == L'\\') return L"\\\\?\\" + *wide;
  if (wide->rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + wide->substr(2);
  return wide;
}

// The name a wide call found, in the ANSI code page; none where it has no exact spelling there.
std::optional<std::string> AnsiName(const wchar_t* name) {
  BOOL substituted = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, nullptr, 0, nullptr, &substituted);
  if (n <= 0 || substituted) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, out.data(), n, nullptr, &substituted);
  out.pop_back();  // the terminating NUL
  if (substituted) return std::nullopt;
  return out;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (ok()) CloseHandle(handle_);
  }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> Win32SettingsFolders::ReadBytes(const std::string& path) const {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return std::nullopt;
  const FileHandle file(CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.ok()) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > kLongestSettingsFile) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &read, nullptr)) {
      return std::nullopt;
    }
    if (read == 0) break;  // shorter than it was a moment ago
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

bool Win32SettingsFolders::WriteNewFile(const std::string& path, const std::string& bytes) {
  if (bytes.size() > kLongestSettingsFile) return false;
  bool whole = false;
  {
    // Nobody else opens it until it is closed: a copy is read only once it is whole.
    const std::optional<std::wstring> wide = WidePath(path);
    if (!wide) return false;
    const FileHandle file(CreateFileW(wide->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) return false;  // the name is taken, or the folder takes no new file
    DWORD written = 0;
    whole = ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(file.get());
  }
  if (!whole) Remove(path);
  return whole;
}

bool Win32SettingsFolders::PutInPlace(const std::string& copy, const std::string& file) {
  const std::optional<std::wstring> from = WidePath(copy);
  const std::optional<std::wstring> to = WidePath(file);
  return from && to &&
         MoveFileExW(from->c_str(), to->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool Win32SettingsFolders::Remove(const std::string& path) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return false;
  SetFileAttributesW(wide->c_str(), FILE_ATTRIBUTE_NORMAL);  // a file made read-only by hand
  if (DeleteFileW(wide->c_str())) return true;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

namespace {

// The files (not folders) the pattern finds, as paths in the folder; none when the folder cannot be listed.
std::optional<std::vector<std::string>> FilesMatching(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> found;
  const std::optional<std::wstring> wide = WidePath(folder + pattern);
  if (!wide) return std::nullopt;
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW(wide->c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return found;
    return std::nullopt;
  }
  do {
    // A name the ANSI code page cannot spell is none of the settings' files.
    const std::optional<std::string> name = AnsiName(entry.cFileName);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && name) found.push_back(folder + *name);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

}  // namespace

std::optional<std::vector<std::string>> Win32SettingsFolders::FilesNamedAfter(const std::string& file) const {
  const std::string folder = FolderWithSlash(file);
  return FilesMatching(folder, file.substr(folder.size()) + ".*");
}

SaveStamp Win32SettingsFolders::NewSaveStamp() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return {(static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime,
          static_cast<std::uint32_t>(GetCurrentProcessId())};
}

std::vector<std::string> Win32SettingsFolders::LeftAsideBesides(const std::string& file) const {
  return FilesMatching(FolderWithSlash(file), "rf*.tmp").value_or(std::vector<std::string>());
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
