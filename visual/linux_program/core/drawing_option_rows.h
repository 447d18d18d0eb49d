#pragma once
// The options every Linux program that draws the veils on a screen takes the same way: -fps and -no-fps,
// -delay, -seed and the look's rows. Each program's table takes these rows, so that tobrelle and
// tobrelle-wayland read the same values and warn alike; only the help of a row may say what it means
// for that program's screens.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/command_line/look_option_rows.h"
#include "visual/command_line/option_table.h"

namespace tobrelle::visual {

// The settings record of a program that takes the drawing options.
template <typename Settings>
concept DrawingSettings = requires(Settings settings) {
  { settings.showFps } -> std::convertible_to<bool>;
  settings.delayUs = std::optional<std::uint32_t>();
  settings.seed = std::optional<std::uint32_t>();
  settings.look = common::LookSettings();
};

// The lines of -help that differ from program to program.
struct DrawingOptionHelp {
  std::string fps;   // what -fps shows, and where
  std::string delay; // what -delay paces, and what 0 means
  std::string seed;  // what the seed is mixed from when none is given
};

// Adds -fps, -no-fps, -delay and -seed, then the look's rows, in that order. A bad number for -delay
// or -seed is a warning and the default holds: under an idle daemon a program that refuses to start
// leaves the screen uncovered or black.
template <DrawingSettings Settings>
void AddDrawingOptionRows(std::vector<OptionRow<Settings>>& rows, const DrawingOptionHelp& help) {
  constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
  rows.push_back({.name = "fps", .apply = [](Settings& o, const OptionValue&) { o.showFps = true; }, .help = help.fps});
  rows.push_back({.name = "no-fps",
                  .apply = [](Settings& o, const OptionValue&) { o.showFps = false; },
                  .help = "do not show the frame rate (the default)",
                  .usage = InUsage::LeftOut});
  rows.push_back({.name = "delay",
                  .kind = OptionKind::Number,
                  .high = kMaxU32,
                  .apply = [](Settings& o, const OptionValue& v) { o.delayUs = static_cast<std::uint32_t>(v.number); },
                  .valueName = "USECS",
                  .help = help.delay,
                  .onBadValue = OnBadValue::WarnAndIgnore});
  rows.push_back({.name = "seed",
                  .kind = OptionKind::Number,
                  .high = kMaxU32,
                  .apply = [](Settings& o, const OptionValue& v) { o.seed = static_cast<std::uint32_t>(v.number); },
                  .valueName = "N",
                  .help = help.seed,
                  .onBadValue = OnBadValue::WarnAndIgnore});
  AddLookOptionRows(rows, &Settings::look);
}

// The drawing options alone: what both programs' tables read them into, for a test to hold each
// program's table against.
struct DrawingOptions {
  bool showFps = false;
  std::optional<std::uint32_t> delayUs;  // nothing: the program's own pace
  std::optional<std::uint32_t> seed;     // nothing: the program's instance seed
  common::LookSettings look;
};

}  // namespace tobrelle::visual
