// Any bytes as the shell's whole command line: the arguments are a blank-free end of it, the switch letter
// is their second character upper-cased, and the host window's number agrees with a small reader of its own.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/startup/core/screen_saver_switches.h"

namespace {

using namespace tobrelle::startup;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The digits from the fourth character on, after blanks and a sign, read as a whole digit string.
std::uint32_t ReferenceHostWindow(std::string_view arguments) {
  if (arguments.size() < 4) return 0;
  std::string_view rest = arguments.substr(3);
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  const std::size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
  std::string_view number = rest.substr(0, digits);
  while (!number.empty() && number.front() == '0') number.remove_prefix(1);
  if (number.size() > 10) return 0;
  const std::uint64_t value = number.empty() ? 0 : std::stoull(std::string(number));
  if (value > (negative ? 2147483648ull : 4294967295ull)) return 0;
  return negative ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(value)) : static_cast<std::uint32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view commandLine(reinterpret_cast<const char*>(data), size);
  const std::string_view arguments = ArgumentsOf(commandLine);
  // A view of the command line's own end.
  Require(arguments.data() + arguments.size() == commandLine.data() + commandLine.size());
  Require(arguments.empty() || !IsBlank(arguments.front()));
  for (const std::string_view text : {commandLine, arguments}) {
    const char letter = SwitchLetter(text);
    if (text.size() < 2) {
      Require(letter == 0);
    } else {
      const char second = text[1];
      Require(letter == (second >= 'a' && second <= 'z' ? second - 'a' + 'A' : second));
    }
    Require(HostWindowNumber(text) == ReferenceHostWindow(text));
  }
  return 0;
}
