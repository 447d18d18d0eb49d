#pragma once
// The command line of tobrelle-render, as a table of options.

#include <optional>
#include <string>
#include <vector>

#include "visual/engine/look_settings.h"
#include "visual/offscreen/headless_render.h"

namespace tobrelle::visual {

struct RenderArguments {
  HeadlessRenderRequest request;
  LookSettings look;
  std::string outPath;
  // One line for each look setting that was out of range or unreadable and fell back to its
  // default, as the display mode warns.
  std::vector<std::string> warnings;
};

// "usage: tobrelle-render [--seed N] ... --out FILE.png", made from the table.
std::string RenderUsage();

// Parses the arguments after the program name. Every option takes one value; --out is
// required. Ranges: seed 0 ... 4294967295, W and H 1 ... 16384, frames 1 ... 2147483647, step
// 0 ... 4294967295 ms. The look: --veils, --trail and --glow whole numbers, --speed a multiplier
// of the normal pace; each out of its range (look_settings.h) falls back to its default with a
// warning rather than failing, as the display mode does. On a bad argument returns nothing and sets `problem` to a short reason.
std::optional<RenderArguments> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                    std::string& problem);

}  // namespace tobrelle::visual
