#include "shell/startup/core/screen_saver_switches.h"

#include "common/text/plain_text.h"

namespace tobrelle::startup {

namespace {
using common::IsBlank;
// A signed 32-bit number goes down to -2147483648.
constexpr std::uint64_t kMostNegativeMagnitude = 2147483648u;
}  // namespace

std::string_view ArgumentsOf(std::string_view commandLine) {
  size_t i = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    size_t close = commandLine.find('"', 1);
    // With no closing quote the whole line counts as the path, which leaves the arguments empty.
    i = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
  }
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  return commandLine.substr(i);
}

char SwitchLetter(std::string_view arguments) {
  if (arguments.size() < 2) return 0;
  return common::AsciiUpper(arguments[1]);
}

std::uint32_t HostWindowNumber(std::string_view arguments) {
  if (arguments.size() < 4) return 0;
  // The digits after the blanks up to the first other character; a number beyond 32 bits is no window.
  const common::LeadingNumber number = common::ReadLeadingNumber(arguments.substr(3));
  if (number.magnitude > (number.negative ? kMostNegativeMagnitude : UINT32_MAX)) return 0;
  // A negative number is the same 32-bit pattern as the handle written signed.
  const auto value = static_cast<std::uint32_t>(number.magnitude);
  return number.negative ? 0u - value : value;
}

}  // namespace tobrelle::startup
