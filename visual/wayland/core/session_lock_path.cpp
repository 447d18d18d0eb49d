#include "visual/wayland/core/session_lock_path.h"

#include <string_view>

namespace tobrelle::visual {

std::optional<std::string> SessionLockPath(const char* runtimeDir, const char* waylandDisplay, bool socketGiven) {
  if (socketGiven || runtimeDir == nullptr || *runtimeDir == '\0') return std::nullopt;
  std::string folder(runtimeDir);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string socket = waylandDisplay != nullptr && *waylandDisplay != '\0' ? waylandDisplay : "wayland-0";
  // A path to a socket in the runtime folder is that socket's name; any other path names it whole, its
  // slashes written as underscores so that the lock is still one file of the folder.
  if (socket.front() == '/') {
    const std::string prefix = folder + "/";
    if (socket.compare(0, prefix.size(), prefix) == 0 && socket.find('/', prefix.size()) == std::string::npos) {
      socket.erase(0, prefix.size());
    } else {
      for (char& c : socket) {
        if (c == '/') c = '_';
      }
    }
  }
  return folder + "/tobrelle-wayland-" + socket + ".lock";
}

}  // namespace tobrelle::visual
