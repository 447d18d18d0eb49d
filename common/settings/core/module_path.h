#pragma once
// A program's own path and folder: the shell's, and the visual program's, which finds the settings
// file from the folder it shares with the shell. The path is read whole, however long: a folder
// taken from a path cut at MAX_PATH would send the program to look for its settings somewhere else.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobrelle::common {

// The longest path the system takes, with its terminating NUL.
inline constexpr std::uint32_t kLongestPath = 32768;

// Reads a path through a call that behaves as GetModuleFileNameW: it writes at most `size` characters
// into the buffer and returns the length of the path written, 0 on failure; a path that does not fit is
// cut and the call returns `size`. The buffer grows while the path does not fit, up to kLongestPath.
// None when the call fails or the path is longer than that.
//
// The wide call is the one to read: the ANSI one, cutting a path inside a two-byte character, may leave
// a byte unused and return less than `size` for a path that did not fit.
template <typename Char>
std::optional<std::basic_string<Char>> ReadWholePath(const std::function<std::uint32_t(Char*, std::uint32_t)>& call) {
  for (std::uint32_t size = 260;; size = size * 2 > kLongestPath ? kLongestPath : size * 2) {
    std::vector<Char> buffer(size, Char());
    const std::uint32_t length = call(buffer.data(), size);
    if (length == 0) return std::nullopt;
    if (length < size) return std::basic_string<Char>(buffer.data(), length);
    if (size == kLongestPath) return std::nullopt;
  }
}

// The folder of a path, without the "\" that ends it; none when the path has no "\". Taken from the wide
// path: in the ANSI code page a "\" byte may be the second half of a two-byte character ("表" is 95 5C).
template <typename Char>
std::optional<std::basic_string<Char>> FolderOfPath(std::basic_string_view<Char> path) {
  const std::size_t slash = path.find_last_of(Char('\\'));
  if (slash == std::basic_string_view<Char>::npos) return std::nullopt;
  return std::basic_string<Char>(path.substr(0, slash));
}

}  // namespace tobrelle::common
