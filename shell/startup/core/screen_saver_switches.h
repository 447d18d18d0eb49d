#pragma once
// The screen-saver switches on the shell's command line, as Windows sends them: "/s" show, "/p HWND"
// preview in a host window, "/c" or "/c:HWND" configure, "/a HWND" change the 9x password. Only the
// second character of the arguments counts; the first (normally "/" or "-") is never looked at.

#include <cstdint>
#include <string_view>

namespace tobrelle::startup {

// The argument part of a whole process command line: the text after the program's own path (quoted
// or not), without the blanks that separate the two.
std::string_view ArgumentsOf(std::string_view commandLine);

// The second character of the arguments, upper-cased; 0 when the arguments have fewer than two.
char SwitchLetter(std::string_view arguments);

// The preview host's window handle: the number that starts at the fourth character of the arguments,
// after any blanks, read as far as it goes; 0 when no number is there. Windows writes the handle as an
// unsigned decimal; a sign is read as part of the number, and a negative number is the handle written
// signed ("-2" is 0xFFFFFFFE). A number that does not fit 32 bits either way (above 4294967295, below
// -2147483648) names no window and also gives 0.
std::uint32_t HostWindowNumber(std::string_view arguments);

}  // namespace tobrelle::startup
