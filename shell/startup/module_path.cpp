/*
 * Reads a path through a supplied call into a growing buffer, and cuts a path at its last
 * backslash.
 */
#include "shell/startup/module_path.h"

#include <vector>

namespace tobrelle::shell {
namespace {

constexpr std::uint32_t kFirstSize = 260;  // MAX_PATH
// The longest path the system takes, and its terminating NUL.
constexpr std::uint32_t kLongestPath = 32768;

}  // namespace

std::optional<std::string> ReadWholePath(const PathCall& call) {
  for (std::uint32_t size = kFirstSize;; size *= 2) {
    // Doubling from 260 reaches 16640, then 33280, which is lowered to 32768 for the last try.
    if (size > kLongestPath) size = kLongestPath;
    std::vector<char> buffer(size, '\0');
    const std::uint32_t length = call(buffer.data(), size);
    if (length == 0) return std::nullopt;
    // A length equal to the size means a cut path, so only a smaller one is accepted.
    if (length < size) return std::string(buffer.data(), length);
    if (size == kLongestPath) return std::nullopt;
  }
}

std::optional<std::string> FolderOfPath(std::string_view path) {
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string_view::npos) return std::nullopt;
  return std::string(path.substr(0, slash));
}

}  // namespace tobrelle::shell
