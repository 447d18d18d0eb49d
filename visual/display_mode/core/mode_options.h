#pragma once
// The command line of tobrelle, the XScreenSaver display mode, as a table of options. Every option is
// accepted with one dash or two, since the daemon starts its modes with two (--root) and people type
// one. Besides its own it takes every option the other display modes and the X toolkit take, since a
// user's ~/.xscreensaver or the settings program's Advanced tab may carry any of them: the ones that
// mean nothing here are accepted without effect, and the help says why.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/command_line/option_table.h"

namespace tobrelle::visual {

// "usage: tobrelle [-root | -window | -window-id ID] [-fps] ... [OPTION ...]; -help lists them all", made
// from the table of options.
std::string ModeUsage();

// Where the frames go.
enum class ModeTarget { OwnWindow, Root, WindowId };

struct ModeOptions {
  ModeTarget target = ModeTarget::OwnWindow;
  std::uint32_t windowId = 0;               // with kWindowId: the X window, never 0
  bool showFps = false;
  std::optional<std::uint32_t> delayUs;     // nothing: 60 frames per second
  std::optional<std::uint32_t> seed;        // nothing: the clock mixed with what is this instance's own
  std::optional<std::string> displayName;   // nothing: $DISPLAY
  std::optional<std::string> geometry;      // of a window of its own, as XParseGeometry reads it
  std::optional<std::string> visual;        // of a window of its own: default, best, a class or an id
  std::optional<std::string> resourceName;  // the instance name in a window of its own's WM_CLASS
  std::optional<std::string> title;         // a window of its own's title
  bool pair = false;                        // two windows of its own side by side
  bool synchronous = false;                 // every X request waits for its reply (for debugging)
  bool iconic = false;                      // a window of its own starts iconified
  bool help = false;                        // print ModeHelp() and end with 0
  bool version = false;                     // print the version and end with 0
  common::LookSettings look;                // the look's options (-veils ...)
};

// Parses the arguments after the program name. Of -root, -window and -window-id the last one given
// counts, as with other display modes. A bad number for -delay or -seed is a warning (added to
// `warnings`) and the default holds, as in the other modes; a look setting's bad value likewise
// draws the setting's default with a line in `warnings`: under the daemon a mode that refuses to
// start leaves the screen black. An unknown option, a missing value or a bad window id returns
// nothing and sets `problem` to a short reason (the caller adds the program name and ModeUsage()).
std::optional<ModeOptions> ParseModeOptions(const std::vector<std::string>& arguments, std::string& problem,
                                            std::vector<std::string>& warnings);

// What -help prints, made from the table of options.
std::string ModeHelp();

}  // namespace tobrelle::visual
