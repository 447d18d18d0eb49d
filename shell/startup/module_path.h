#pragma once
// The shell's own path and folder. The path is read whole, however long: a folder taken from a path
// cut at MAX_PATH would send the shell to look for its program and its settings somewhere else.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tobrelle::shell {

// A call that behaves as GetModuleFileNameA: it writes at most `size` bytes into the buffer and returns
// the length of the path written, 0 on failure; a path that does not fit is cut and the call returns
// `size`.
using PathCall = std::function<std::uint32_t(char* buffer, std::uint32_t size)>;

// The whole path, asking again with a larger buffer while it does not fit, up to the system's longest
// path (32767 characters). None when the call fails or the path is longer than that.
std::optional<std::string> ReadWholePath(const PathCall& call);

// The folder of a path, without the "\" that ends it; none when the path has no "\".
std::optional<std::string> FolderOfPath(std::string_view path);

}  // namespace tobrelle::shell
