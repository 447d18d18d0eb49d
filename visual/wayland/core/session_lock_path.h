#pragma once
// Where tobrelle-wayland keeps the lock that makes it one saver per Wayland session: a file in the user's
// runtime folder ($XDG_RUNTIME_DIR) named after the compositor's socket, so that a second start in the
// same session (an idle daemon's next timeout, a shortcut pressed twice) finds the first one, while
// another compositor of the same user (a nested one) has a saver of its own.

#include <optional>
#include <string>

namespace tobrelle::visual {

// From the environment as libwayland reads it: `runtimeDir` is $XDG_RUNTIME_DIR, `waylandDisplay`
// $WAYLAND_DISPLAY (a socket's name in the runtime folder, or a path; none or empty is "wayland-0"),
// `socketGiven` whether $WAYLAND_SOCKET hands the connection over as a descriptor. Nothing where the
// session cannot be named: no runtime folder, or a connection handed over (it names no socket).
std::optional<std::string> SessionLockPath(const char* runtimeDir, const char* waylandDisplay, bool socketGiven);

}  // namespace tobrelle::visual
