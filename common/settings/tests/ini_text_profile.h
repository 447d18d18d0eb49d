#pragma once
// An in-memory stand-in for the private-profile calls and the file system, for the native tests
// and the fuzzer. It follows the rules of the platform's INI reader that the settings file meets:
// "[section]" lines and "key=value" lines, names matched without regard to ASCII case, blanks and
// tabs around names and values dropped, one pair of matching quotes around a value dropped, the
// first of several equal sections or keys wins, a value cut to the buffer. It records every call.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/settings/core/private_profile.h"

namespace tobrelle::common::testing {

class IniTextProfile final : public PrivateProfile {
 public:
  struct Call {
    std::string section, key, value, file;  // value: the default for reads
    std::uint32_t size = 0;                  // buffer size, reads only
    bool isWrite = false;
  };

  // The file's whole text; a file never set does not exist.
  std::map<std::string, std::string> files;
  std::vector<Call> calls;
  // Makes every write fail (a read-only folder), leaving the files as they are.
  bool refuseWrites = false;

  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override;
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override;
};

class FakeFiles final : public FileAccess {
 public:
  // Paths that can be opened for reading, as they arrive at the platform.
  std::set<std::string> readable;
  mutable std::vector<std::string> opened;

  // The lead bytes of code page 932.
  bool IsLeadByte(unsigned char byte) const override;
  bool CanOpenForReading(const char* path) const override;
};

// A disk with folders under the INI files, for where the settings are kept: a write into a folder that
// is not there or cannot be written fails and changes nothing, as the platform's does; a folder can be
// made inside one that exists and can be written; a folder may stand where a file is looked for. A rename is one step; the files left aside by replacing
// are those named "rf*.tmp". Paths are compared as they are written.
class FakeDisk final : public PrivateProfile, public SettingsFolders {
 public:
  IniTextProfile ini;               // the files' text, and every call
  std::set<std::string> folders;    // folders that are there
  std::set<std::string> readOnly;   // folders that are there and cannot be written, nor the files in them
  // Names a copy cannot be put in place at, though their folder can be written: a name another program
  // holds for a moment (a scanner, a backup), which a rename onto it fails on.
  std::set<std::string> refusedPlaces;
  // Files another program holds open and shares with no one: they cannot be read, replaced or removed.
  std::set<std::string> heldOpen;
  // The clock of the saves' stamps, a tick further at every stamp, and the process they run in.
  SaveStamp clock{0x01DB'0000'0000'0000ull, 0x1234};

  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override;
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override;
  bool FileIsThere(const char* path) const override;
  bool MakeFolder(const char* path) override;
  std::optional<std::string> ReadBytes(const std::string& path) const override;
  bool WriteNewFile(const std::string& path, const std::string& bytes) override;
  bool PutInPlace(const std::string& copy, const std::string& file) override;
  bool Remove(const std::string& path) override;
  std::optional<std::vector<std::string>> FilesNamedAfter(const std::string& file) const override;
  SaveStamp NewSaveStamp() override;
  std::vector<std::string> LeftAsideBesides(const std::string& file) const override;

 private:
  bool CanChange(const std::string& path) const;
};

}  // namespace tobrelle::common::testing
