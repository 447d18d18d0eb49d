#pragma once
// The command line of tobrelle, the XScreenSaver display mode. Every option is accepted with one
// dash or two, since the daemon starts its modes with two (--root) and people type one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visual/engine/look_settings.h"

namespace tobrelle::visual {

inline constexpr const char* kModeUsage =
    "usage: tobrelle [-root | -window | -window-id ID] [-fps] [-delay USECS] [-seed N] [-veils N] [-trail N]"
    " [-speed X] [-glow N] [-help]";

inline constexpr const char* kModeHelp =
    "tobrelle: three translucent veils drifting over their own fading trails, an XScreenSaver display mode.\n"
    "\n"
    "  -root           draw on the root window, or on the window XSCREENSAVER_WINDOW names\n"
    "  -window         draw in a window of its own, 1280x720 (the default); Escape or q closes it\n"
    "  -window-id ID   draw into the existing window ID (decimal, or hexadecimal after 0x)\n"
    "  -fps            show the frame rate in the lower-left corner\n"
    "  -delay USECS    pause between frames in microseconds, 0 ... 4294967295; 0 draws as fast as it can\n"
    "                  (default: 60 frames a second)\n"
    "  -seed N         seed the random generator with N, 0 ... 4294967295 (default: the clock)\n"
    "  -veils N        how many veils, 1 ... 6 (default 3)\n"
    "  -trail N        how long the trails last: the brightness a trail keeps from frame to frame,\n"
    "                  in about hundredths, 50 ... 95 (default 90)\n"
    "  -speed X        how fast the veils swirl and drift, 0.33 ... 3 times the normal pace, in thirds\n"
    "                  (default 1)\n"
    "  -glow N         how wide the veils' glowing edges are, 10 ... 60 (default 40)\n"
    "  -help           print this text\n"
    "\n"
    "Every option may also be written with two dashes (--root). A look setting out of its range, or not\n"
    "a number, is drawn at its default, with a warning.\n";

// Where the frames go.
enum class ModeTarget { kOwnWindow, kRoot, kWindowId };

struct ModeOptions {
  ModeTarget target = ModeTarget::kOwnWindow;
  std::uint32_t windowId = 0;               // with kWindowId: the X window, never 0
  bool showFps = false;
  std::optional<std::uint32_t> delayUs;     // nothing: 60 frames per second
  std::optional<std::uint32_t> seed;        // nothing: the clock's seconds since 1970
  bool help = false;                        // print kModeHelp and end with 0
  LookSettings look;                        // -veils, -trail, -speed and -glow
  std::vector<std::string> warnings;        // one line for each look setting that fell back to its default
};

// Parses the arguments after the program name. Of -root, -window and -window-id the last one given
// counts, as with other display modes. A look setting's bad value is no error: it falls back to the
// setting's default with a line in `warnings`, and the picture stays a picture. On a bad argument returns nothing and sets `problem` to a
// short reason (the caller adds the program name and kModeUsage).
std::optional<ModeOptions> ParseModeOptions(const std::vector<std::string>& arguments, std::string& problem);

// An X window id as the options and XSCREENSAVER_WINDOW write it: decimal, or 0x / 0X and hexadecimal
// digits; 1 ... 4294967295, nothing around it.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

}  // namespace tobrelle::visual
