// Any bytes as the command lines of both programs, the display mode and tobrelle-render: the arguments are
// the input's pieces between NUL bytes. Every argument is also read as digits and as a window id, each held
// against a small reader of its own; a command line either program accepts keeps that program's promises.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "visual/command_line/option_table.h"
#include "visual/display_mode/core/mode_options.h"
#include "common/look/look_fields.h"
#include "common/look/look_settings.h"
#include "visual/offscreen/render_arguments.h"

namespace {

using namespace tobrelle::visual;

void Require(bool condition) {
  if (!condition) std::abort();
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Digits only, sixteen at most, that fit 64 bits.
std::optional<std::uint64_t> ReferenceDigits(std::string_view text, int base) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = DigitValue(c);
    if (digit >= base) return std::nullopt;
    if (value > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(digit)) /
                    static_cast<std::uint64_t>(base)) {
      return std::nullopt;
    }
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::optional<std::uint32_t> ReferenceWindowId(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const auto value = hex ? ReferenceDigits(text.substr(2), 16) : ReferenceDigits(text, 10);
  if (!value || *value == 0 || *value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

bool LookWithinRanges(const tobrelle::common::LookSettings& look) { return tobrelle::common::WithinRanges(look) == look; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }

  for (const std::string& argument : arguments) {
    Require(ParseDigits(argument, 10) == ReferenceDigits(argument, 10));
    Require(ParseDigits(argument, 16) == ReferenceDigits(argument, 16));
    Require(ParseWindowId(argument) == ReferenceWindowId(argument));
  }

  std::string problem;
  std::vector<std::string> warnings;
  if (const auto mode = ParseModeOptions(arguments, problem, warnings)) {
    Require(mode->target != ModeTarget::WindowId || mode->windowId != 0);
    Require(LookWithinRanges(mode->look));
  } else {
    Require(!problem.empty());
  }

  problem.clear();
  warnings.clear();
  if (const auto render = ParseRenderArguments(arguments, problem, warnings)) {
    const HeadlessRenderRequest& r = render->request;
    // Only --version may leave out the file to write: it renders nothing.
    Require(render->version || !render->outPath.empty());
    Require(r.width >= 1 && r.width <= 16384 && r.height >= 1 && r.height <= 16384 && r.frames >= 1);
    Require(LookWithinRanges(render->look));
  } else {
    Require(!problem.empty());
  }
  return 0;
}
