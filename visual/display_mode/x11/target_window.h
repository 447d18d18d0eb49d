#pragma once
// The window tobrelle draws into: the daemon's (XSCREENSAVER_WINDOW) or the root window with
// -root, someone else's with -window-id, or one of its own.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <string>

#include "visual/display_mode/core/mode_options.h"

namespace tobrelle::visual {

inline constexpr int kOwnWindowWidth = 1280;
inline constexpr int kOwnWindowHeight = 720;
inline constexpr const char* kOwnWindowTitle = "Tobrelle";

struct TargetWindow {
  Window window = None;
  XVisualInfo visual{};
  bool own = false;              // made here: mapped here, closed by its close button, Escape or q
  Atom deleteWindow = None;      // WM_DELETE_WINDOW, for a window of our own
  Colormap colormap = None;      // of a window of our own
  int width = 0;
  int height = 0;
  bool mapped = false;           // drawn into only while mapped; ours is mapped once the server says so
};

// Finds or makes the window and selects the events the program follows on it (size, destruction,
// being covered, and for its own window the keys and the close button). On failure returns nothing and sets
// `problem` to one line for the user.
std::optional<TargetWindow> OpenTargetWindow(Display* display, const ModeOptions& options, std::string& problem);
// The geometry of the second window of -pair: the first's size, just right of it.
std::string BesideOwnWindow(const std::optional<std::string>& geometry);
// Destroys a window of our own; leaves any other alone.
void CloseTargetWindow(Display* display, const TargetWindow& target);

}  // namespace tobrelle::visual
