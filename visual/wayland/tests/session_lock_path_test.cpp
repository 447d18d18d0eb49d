#include "visual/wayland/core/session_lock_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tobrelle::visual {
namespace {

struct PathCase {
  const char* what;
  const char* runtimeDir;
  const char* waylandDisplay;
  bool socketGiven;
  std::optional<std::string> path;
};

const PathCase kCases[] = {
    {"the socket's name", "/run/user/1000", "wayland-1", false, "/run/user/1000/tobrelle-wayland-wayland-1.lock"},
    {"another compositor, another lock", "/run/user/1000", "wayland-2", false,
     "/run/user/1000/tobrelle-wayland-wayland-2.lock"},
    // libwayland's default
    {"no WAYLAND_DISPLAY", "/run/user/1000", nullptr, false, "/run/user/1000/tobrelle-wayland-wayland-0.lock"},
    {"an empty WAYLAND_DISPLAY", "/run/user/1000", "", false, "/run/user/1000/tobrelle-wayland-wayland-0.lock"},
    {"a folder written with a slash at its end", "/run/user/1000/", "wayland-1", false,
     "/run/user/1000/tobrelle-wayland-wayland-1.lock"},
    // the same socket as "wayland-1": the same session
    {"a path to a socket in the runtime folder", "/run/user/1000", "/run/user/1000/wayland-1", false,
     "/run/user/1000/tobrelle-wayland-wayland-1.lock"},
    {"a path elsewhere, named whole", "/run/user/1000", "/tmp/nested/wayland-1", false,
     "/run/user/1000/tobrelle-wayland-_tmp_nested_wayland-1.lock"},
    {"a path below the runtime folder is not one of its sockets", "/run/user/1000", "/run/user/1000/sub/wayland-1",
     false, "/run/user/1000/tobrelle-wayland-_run_user_1000_sub_wayland-1.lock"},
    // libwayland needs the runtime folder for a socket's name; without it there is no session to name
    {"no XDG_RUNTIME_DIR", nullptr, "wayland-1", false, std::nullopt},
    {"an empty XDG_RUNTIME_DIR", "", "wayland-1", false, std::nullopt},
    // WAYLAND_SOCKET: a descriptor handed over, which names no socket
    {"a connection handed over", "/run/user/1000", "wayland-1", true, std::nullopt},
};

TEST(SessionLockPath, OneLockPerCompositorSocketInTheRuntimeFolder) {
  for (const PathCase& c : kCases) {
    EXPECT_EQ(SessionLockPath(c.runtimeDir, c.waylandDisplay, c.socketGiven), c.path) << c.what;
  }
}

}  // namespace
}  // namespace tobrelle::visual
