#include "shell/settings/win32_settings.h"

#include <windows.h>

namespace tobrelle::shell {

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

}  // namespace tobrelle::shell
