#pragma once
// The command line of tobrelle-render, as a table of options.

#include <optional>
#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "visual/offscreen/headless_render.h"

namespace tobrelle::visual {

struct RenderArguments {
  HeadlessRenderRequest request;
  common::LookSettings look;
  std::string outPath;
  bool version = false;  // print the version and render nothing
};

// "usage: tobrelle-render [--seed N] ... --out FILE.png", made from the table.
std::string RenderUsage();

// Parses the arguments after the program name. Every option but --version takes one value; --out is
// required unless --version is given. Ranges: seed 0 ... 4294967295, W and H 1 ... 16384, frames 1 ... 2147483647, step
// 0 ... 4294967295 ms, rate 1 ... 1000 frames a second. The look's options (common/look/look_fields.h): each out of its range falls
// back to its default with a line in `warnings` rather than failing, as the display mode does. On a
// bad argument returns nothing and sets `problem` to a short reason.
std::optional<RenderArguments> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                    std::string& problem, std::vector<std::string>& warnings);

}  // namespace tobrelle::visual
