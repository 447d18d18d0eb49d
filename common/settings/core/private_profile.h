#pragma once
// What the settings code needs of the platform, and nothing more: the two private-profile calls,
// opening a file for reading, and the folders and files the settings file may be kept in. On Windows
// these are kernel32's own calls (win32/settings_platform.h);
// the native tests and the fuzzer put an in-memory INI reader behind them.
//
// All texts are NUL-terminated byte strings in the system's ANSI code page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// Longer than any settings file a save writes, however the user has filled it by hand: a file beyond it
// is not read as one.
inline constexpr std::size_t kLongestSettingsFile = 16u << 20;

// When a save began, and in which process: what tells its copy from another save's.
struct SaveStamp {
  std::uint64_t time = 0;    // 100-nanosecond ticks of the system's clock
  std::uint32_t process = 0;  // the process's id
};

class SettingsFolders {
 public:
  virtual ~SettingsFolders() = default;

  // True when a file (not a folder) of that name is there, whether or not it can be read now.
  virtual bool FileIsThere(const char* path) const = 0;

  // Makes the folder, whose parent exists. True when the folder is there afterwards, made now or before.
  virtual bool MakeFolder(const char* path) = 0;

  // The steps of a save made whole or not at all, each one call of the platform's.
  // The file's bytes as they lie on the disk now; none when it is not there, cannot be read, or is longer
  // than kLongestSettingsFile.
  virtual std::optional<std::string> ReadBytes(const std::string& path) const = 0;
  // Makes the file, which is not there, holding the bytes: written in one call and through to the disk
  // before it is closed. False, and no file of that name left, when it cannot be made whole.
  virtual bool WriteNewFile(const std::string& path, const std::string& bytes) = 0;
  // Puts the copy in the file's place in one step: at every moment the file is either as it was or the
  // copy. False when the file is left as it was.
  virtual bool PutInPlace(const std::string& copy, const std::string& file) = 0;
  // True when no file of that name is there afterwards.
  virtual bool Remove(const std::string& path) = 0;
  // The files (not folders) in the file's folder whose names are the file's followed by a dot and more
  // ("Tobrelle.ini.new"), as paths, matched without regard to case; none where the folder cannot be listed.
  virtual std::optional<std::vector<std::string>> FilesNamedAfter(const std::string& file) const = 0;
  // The moment and the process of a save beginning now.
  virtual SaveStamp NewSaveStamp() = 0;
  // Files in the file's folder that replacing a file the platform's own way (an earlier version's saves)
  // may have left behind: the old file renamed aside, never removed when the save was cut short.
  virtual std::vector<std::string> LeftAsideBesides(const std::string& /*file*/) const { return {}; }
};

}  // namespace tobrelle::common
