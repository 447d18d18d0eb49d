/*
 * Cuts a process command line down to its arguments, then reads a switch letter and a window
 * number at fixed positions in them. ArgumentsOf comes first, since the other two count from the
 * start of its result. That result is a view, so the command line's buffer must outlive it.
 */
#include "shell/startup/core/screen_saver_switches.h"

namespace tobrelle::startup {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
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
  char c = arguments[1];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::uint32_t HostWindowNumber(std::string_view arguments) {
  if (arguments.size() < 4) return 0;
  std::string_view rest = arguments.substr(3);
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  bool negative = false;
  if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) {
    negative = rest[i] == '-';
    ++i;
  }
  std::uint64_t value = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(rest[i] - '0');
    // Testing after each digit keeps the 64-bit value from overflowing: it is at most 4294967295
    // before a step, so below 43 billion after it.
    if (value > (negative ? kMostNegativeMagnitude : UINT32_MAX)) return 0;
  }
  // A negative number is the same 32-bit pattern as the handle written signed.
  return negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value))
                  : static_cast<std::uint32_t>(value);
}

}  // namespace tobrelle::startup
