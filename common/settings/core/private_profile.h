#pragma once
// What the settings code needs of the platform, and nothing more: the two private-profile calls,
// opening a file for reading, and the folders the settings file may be kept in. On Windows these are kernel32's own calls (win32/settings_platform.h);
// the native tests and the fuzzer put an in-memory INI reader behind them.
//
// All texts are NUL-terminated byte strings in the system's ANSI code page.

#include <cstdint>
#include <string>

namespace tobrelle::common {

class PrivateProfile {
 public:
  virtual ~PrivateProfile() = default;

  // As GetPrivateProfileStringA: copies the key's value, or defaultValue when the file, the section
  // or the key is missing, cut to size - 1 bytes, and a NUL into buffer. Returns the bytes copied.
  virtual std::uint32_t GetString(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, std::uint32_t size, const char* file) = 0;

  // As WritePrivateProfileStringA with a value (never null here). False when the write failed.
  virtual bool WriteString(const char* section, const char* key, const char* value, const char* file) = 0;
};

class FileAccess {
 public:
  virtual ~FileAccess() = default;

  // True when the byte starts a two-byte character in the system's ANSI code page.
  virtual bool IsLeadByte(unsigned char byte) const = 0;

  // True when the file can be opened for sequential reading at this moment (it is opened and closed
  // again). False for a missing file, a folder, a file others hold locked, no access, a bad name.
  virtual bool CanOpenForReading(const char* path) const = 0;
};

class SettingsFolders {
 public:
  virtual ~SettingsFolders() = default;

  // True when a file (not a folder) of that name is there, whether or not it can be read now.
  virtual bool FileIsThere(const char* path) const = 0;

  // Makes the folder, whose parent exists. True when the folder is there afterwards, made now or before.
  virtual bool MakeFolder(const char* path) = 0;

  // A save is made whole or not at all: its keys are written into a copy of the file beside it, which
  // then takes the file's place. The copy to write, holding the file's bytes (none where there is no
  // file); empty when it cannot be made. Where files cannot be replaced, the file itself.
  virtual std::string CopyForSaving(const std::string& file) { return file; }
  // Puts the written copy in the file's place. False when the file is left as it was.
  virtual bool PutInPlace(const std::string& /*copy*/, const std::string& /*file*/) { return true; }
  // Removes a copy whose save failed.
  virtual void Discard(const std::string& /*copy*/) {}
};

}  // namespace tobrelle::common
