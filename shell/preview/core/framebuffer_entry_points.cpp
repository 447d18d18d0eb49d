/*
 * Picks the set of framebuffer names by trying the version first, then the ARB extension, then the
 * EXT one.
 */
#include "shell/preview/core/framebuffer_entry_points.h"

#include <cstdlib>
#include <cstring>

namespace tobrelle::preview {

bool ExtensionListNames(const char* extensions, const char* extension) {
  if (extensions == nullptr) return false;
  const std::size_t length = std::strlen(extension);
  // A rejected match doesn't end the search: in "GL_XY GL_X" the name GL_X is found on the second
  // try.
  for (const char* at = std::strstr(extensions, extension); at != nullptr; at = std::strstr(at + 1, extension)) {
    const bool starts = at == extensions || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

FramebufferNames FramebufferNamesFor(const char* version, const char* extensions) {
  // atoi stops at the first non-digit, so "10.1" gives 10 and "garbage" gives 0.
  const bool version3 = version != nullptr && std::atoi(version) >= 3;
  if (version3 || ExtensionListNames(extensions, "GL_ARB_framebuffer_object")) return FramebufferNames::Core;
  if (ExtensionListNames(extensions, "GL_EXT_framebuffer_object")) return FramebufferNames::Extension;
  return FramebufferNames::None;
}

}  // namespace tobrelle::preview
