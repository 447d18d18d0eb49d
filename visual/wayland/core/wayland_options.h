#pragma once
// The command line of tobrelle-wayland: the drawing options every Linux program takes (the look, the seed,
// -fps and -delay, read by the same rows as tobrelle's, so both take the same values and warn alike) and --idle.
// Every option is accepted with one dash or two.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/look/look_settings.h"

namespace tobrelle::visual {

struct WaylandOptions {
  bool showFps = false;                    // each output's frame rate and load on stderr
  std::optional<std::uint32_t> delayUs;    // nothing: 60 frames per second
  std::optional<std::uint32_t> seed;       // the first output's; the next ones count on from it
  std::optional<std::uint32_t> idleSeconds;  // nothing: cover at once and end on input
  bool help = false;
  bool version = false;
  common::LookSettings look;
};

// The longest --idle: the idle protocols count the timeout in milliseconds of 32 bits.
inline constexpr std::uint32_t kMaxIdleSeconds = 4'294'967;

// As in tobrelle: a bad -delay or -seed, or a look setting out of its range, is a line in
// `warnings` and the default holds; an unknown option, a missing value or a bad --idle returns nothing
// with `problem` set (the caller adds the program name and WaylandUsage()).
std::optional<WaylandOptions> ParseWaylandOptions(const std::vector<std::string>& arguments, std::string& problem,
                                                  std::vector<std::string>& warnings);

std::string WaylandUsage();
std::string WaylandHelp();

}  // namespace tobrelle::visual
