#include "visual/offscreen/render_arguments.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "visual/engine/look_text.h"

namespace tobrelle::visual {
namespace {

// The largest window the off-screen context renders.
constexpr std::int64_t kMaxSide = 16384;

// A whole decimal number in [low, high]: digits only, no sign, no blanks, nothing after it.
bool ParseNumber(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& out) {
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseSize(const std::string& text, std::int32_t& width, std::int32_t& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::int64_t w = 0;
  std::int64_t h = 0;
  if (!ParseNumber(text.substr(0, x), 1, kMaxSide, w) ||
      !ParseNumber(text.substr(x + 1), 1, kMaxSide, h)) {
    return false;
  }
  width = static_cast<std::int32_t>(w);
  height = static_cast<std::int32_t>(h);
  return true;
}

}  // namespace

std::optional<RenderArguments> ParseRenderArguments(const std::vector<std::string>& arguments,
                                                    std::string& problem) {
  constexpr std::int64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
  constexpr std::int64_t kMaxI32 = std::numeric_limits<std::int32_t>::max();
  RenderArguments parsed;
  bool haveOut = false;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& option = arguments[i];
    const bool lookOption = option == "--veils" || option == "--trail" || option == "--speed" || option == "--glow";
    if (option != "--seed" && option != "--size" && option != "--frames" &&
        option != "--step-ms" && option != "--out" && !lookOption) {
      problem = "unknown argument '" + option + "'";
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      problem = option + " needs a value";
      return std::nullopt;
    }
    const std::string& value = arguments[i + 1];
    std::int64_t number = 0;
    bool good = true;
    if (option == "--seed") {
      good = ParseNumber(value, 0, kMaxU32, number);
      parsed.request.seed = static_cast<std::uint32_t>(number);
    } else if (option == "--size") {
      good = ParseSize(value, parsed.request.width, parsed.request.height);
    } else if (option == "--frames") {
      good = ParseNumber(value, 1, kMaxI32, number);
      parsed.request.frames = static_cast<std::int32_t>(number);
    } else if (option == "--step-ms") {
      good = ParseNumber(value, 0, kMaxU32, number);
      parsed.request.stepMs = static_cast<std::uint32_t>(number);
    } else if (lookOption) {
      ApplyLookOption(std::string_view(option).substr(2), option, value, parsed.look, parsed.warnings);
    } else {
      good = !value.empty();
      parsed.outPath = value;
      haveOut = true;
    }
    if (!good) {
      problem = "bad value '" + value + "' for " + option;
      return std::nullopt;
    }
  }
  if (!haveOut) {
    problem = "--out is required";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace tobrelle::visual
