/*
 * Reads the arguments one by one into a ModeOptions, and reads window ids for XSCREENSAVER_WINDOW
 * too. An argument is first stripped of its dashes, then checked against the known names, then
 * given its value if it takes one. A bad number for -window-id, -delay or -seed ends the parsing
 * with a `problem`, while look values go to ApplyLookOption together with the list of warnings.
 */
#include "visual/display_mode/mode_options.h"

#include <charconv>
#include <limits>

#include "visual/engine/look_text.h"

namespace tobrelle::visual {
namespace {

// Digits only in the given base: no sign, no blanks, nothing after them.
std::optional<std::uint64_t> ParseDigits(std::string_view text, int base) {
  // Sixteen digits fit into 64 bits in either base. Longer text is refused even when it only has
  // leading zeros.
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops at the first character that is no digit: "12px" would pass as 12 without the
  // check of `end`.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ParseUnsigned32(std::string_view text) {
  const std::optional<std::uint64_t> value = ParseDigits(text, 10);
  if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

// "-name" and "--name" both give "name"; anything else is not an option.
std::optional<std::string_view> OptionName(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return std::nullopt;
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  // "--" is empty by now, and "---root" still starts with a dash.
  if (argument.empty() || argument[0] == '-') return std::nullopt;
  return argument;
}

}  // namespace

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  std::optional<std::uint64_t> value;
  // A bare "0x" is too short for this branch and fails as decimal at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    value = ParseDigits(text.substr(2), 16);
  } else {
    value = ParseDigits(text, 10);
  }
  if (!value || *value == 0 || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<ModeOptions> ParseModeOptions(const std::vector<std::string>& arguments, std::string& problem) {
  ModeOptions parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::optional<std::string_view> name = OptionName(argument);
    const bool lookOption = name && (*name == "veils" || *name == "trail" || *name == "speed" || *name == "glow");
    const bool takesValue = name && (*name == "window-id" || *name == "delay" || *name == "seed" || lookOption);
    if (!name || !(takesValue || *name == "root" || *name == "window" || *name == "fps" || *name == "help")) {
      problem = "unknown option '" + argument + "'";
      return std::nullopt;
    }
    if (!takesValue) {
      if (*name == "root") parsed.target = ModeTarget::kRoot;
      if (*name == "window") parsed.target = ModeTarget::kOwnWindow;
      if (*name == "fps") parsed.showFps = true;
      if (*name == "help") parsed.help = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      problem = argument + " needs a value";
      return std::nullopt;
    }
    // Steps over the value whatever it looks like: in "-delay -root" the second word is a bad
    // number, not an option.
    const std::string& value = arguments[++i];
    if (lookOption) {
      ApplyLookOption(*name, argument, value, parsed.look, parsed.warnings);
      continue;
    }
    std::optional<std::uint32_t> number;
    if (*name == "window-id") {
      number = ParseWindowId(value);
      if (number) {
        parsed.target = ModeTarget::kWindowId;
        parsed.windowId = *number;
      }
    } else {
      number = ParseUnsigned32(value);
      (*name == "delay" ? parsed.delayUs : parsed.seed) = number;
    }
    // One check for all three numbers; an empty delayUs or seed stored just above is dropped along
    // with `parsed`.
    if (!number) {
      problem = "bad value '" + value + "' for " + argument;
      return std::nullopt;
    }
  }
  return parsed;
}

}  // namespace tobrelle::visual
