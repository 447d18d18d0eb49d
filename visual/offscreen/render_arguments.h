#pragma once
// The command line of tobrelle-render, as a table of options.

#include <optional>
#include <string>
#include <vector>

#include "visual/offscreen/headless_render.h"

namespace tobrelle::visual {

struct RenderArguments {
  HeadlessRenderRequest request;
  std::string outPath;
};

// "usage: tobrelle-render [--seed N] ... --out FILE.png", made from the table.
std::string RenderUsage();

// Parses the arguments after the program name. Every option takes one value; --out is
// required. Ranges: seed 0 ... 4294967295, W and H 1 ... 16384, frames 1 ... 2147483647, step
// 0 ... 4294967295 ms. On a bad argument returns nothing and sets `problem` to a short reason.
std::optional<RenderArguments> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                    std::string& problem);

}  // namespace tobrelle::visual
