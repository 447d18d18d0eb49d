// tobrelle-settings-probe: the settings code on the real private-profile calls and file system,
// for the tests under Wine. Byte strings travel as hex so that no code page stands between the test
// and the program.
//
//   acp                                   the ANSI code page
//   load <ini> [<hex path to hold locked>] LoadMusicSettings; prints Source, RepeatTrack, FilePath (hex)
//   save <ini> <source> <repeat> <hex path> SaveMusicSettings; prints each write the platform got
//   read <ini> <hex section> <hex key>    ReadIniValue; prints the value (hex)
//   exists <hex path> [locked]            FileExists, optionally while this program holds the file exclusively
//   create <hex path>                     makes an empty file under that name, as Windows spells it
//   hold <hex path> <hex folder>          holds the file open with no sharing, makes "held" in the folder,
//                                         and lets go once "release" is there (or after two minutes)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/settings/core/profile_values.h"
#include "common/settings/win32/settings_platform.h"
#include "shell/settings/core/settings_file.h"

namespace {

using namespace tobrelle::shell;
namespace common = tobrelle::common;

std::string Hex(const std::string& bytes) {
  std::string hex;
  char part[3];
  for (unsigned char c : bytes) {
    std::snprintf(part, sizeof part, "%02X", c);
    hex += part;
  }
  return hex;
}

std::string Unhex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
  }
  return bytes;
}

// Reports every write as the platform receives it, and whether it succeeded.
class ReportingProfile final : public common::PrivateProfile {
 public:
  std::uint32_t GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::uint32_t size, const char* file) override {
    return real_.GetString(section, key, defaultValue, buffer, size, file);
  }
  bool WriteString(const char* section, const char* key, const char* value, const char* file) override {
    const bool ok = real_.WriteString(section, key, value, file);
    std::printf("write %s %s %s %d\n", Hex(section).c_str(), Hex(key).c_str(), Hex(value).c_str(), ok ? 1 : 0);
    return ok;
  }

 private:
  common::Win32PrivateProfile real_;
};

// Holds a file open with no sharing at all, as a program that locks it does.
HANDLE LockFile(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

int Usage() {
  std::fprintf(stderr, "usage: see the comment at the top of settings_probe.cpp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  common::Win32FileAccess files;
  if (command == "acp") {
    std::printf("%u\n", GetACP());
  } else if (command == "load" && argc >= 3) {
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (argc >= 4) {
      lock = LockFile(Unhex(argv[3]));
      if (lock == INVALID_HANDLE_VALUE) return 3;
    }
    MusicSettings settings;
    ReportingProfile profile;
    LoadMusicSettings(settings, argv[2], profile, files);
    std::printf("Source=%d\nRepeatTrack=%d\nFilePath=%s\n", settings.source, settings.repeatTrack,
                Hex(settings.filePath).c_str());
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  } else if (command == "save" && argc == 6) {
    const MusicSettings settings{static_cast<std::int16_t>(std::atoi(argv[3])),
                                 static_cast<std::int16_t>(std::atoi(argv[4])), Unhex(argv[5])};
    ReportingProfile profile;
    SaveMusicSettings(settings, argv[2], profile);
  } else if (command == "read" && argc == 5) {
    common::Win32PrivateProfile profile;
    std::printf("%s\n", Hex(common::ReadIniValue(profile, Unhex(argv[3]), Unhex(argv[4]), argv[2])).c_str());
  } else if (command == "exists" && argc >= 3) {
    const std::string path = Unhex(argv[2]);
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (argc >= 4) {
      lock = LockFile(path);
      if (lock == INVALID_HANDLE_VALUE) return 3;
    }
    std::printf("%d\n", FileExists(path, files) ? 1 : 0);
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  } else if (command == "hold" && argc == 4) {
    const HANDLE lock = LockFile(Unhex(argv[2]));
    if (lock == INVALID_HANDLE_VALUE) return 3;
    const std::string folder = Unhex(argv[3]);
    const HANDLE held = CreateFileA((folder + "\\held").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 3;
    CloseHandle(held);
    for (int i = 0; i < 2400 && GetFileAttributesA((folder + "\\release").c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
      Sleep(50);
    }
    CloseHandle(lock);
  } else if (command == "create" && argc == 3) {
    const HANDLE file = CreateFileA(Unhex(argv[2]).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    CloseHandle(file);
  } else {
    return Usage();
  }
  std::fflush(stdout);
  return 0;
}
