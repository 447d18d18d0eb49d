/*
 * Runs both functions over tables of context strings and expected answers. The first table checks
 * the choice of names and the order in which version and extensions count; the second checks the
 * word matching beneath it with a short made-up name.
 */
#include "shell/preview/core/framebuffer_entry_points.h"

#include <gtest/gtest.h>

namespace tobrelle::preview {
namespace {

// Where ARB and EXT are both listed, Core must win although EXT stands first in the string. The
// near misses contain a wanted name as a substring, so a plain strstr would pass them wrongly.
TEST(FramebufferNames, FromTheVersionAndTheExtensionsTheContextOffers) {
  struct Case {
    const char* version;
    const char* extensions;
    FramebufferNames names;
  } const cases[] = {
      {"3.0 Mesa 22.3.6", "", FramebufferNames::Core},
      {"4.5 (Compatibility Profile) Mesa", nullptr, FramebufferNames::Core},
      {"10.1", "", FramebufferNames::Core},  // a number, not a first digit
      {"2.1", "GL_ARB_framebuffer_object", FramebufferNames::Core},
      {"2.1", "GL_EXT_framebuffer_object GL_ARB_framebuffer_object", FramebufferNames::Core},
      {"2.1 Mesa", "GL_ARB_multitexture GL_EXT_framebuffer_object", FramebufferNames::Extension},
      {"1.1.0", "GL_EXT_framebuffer_object", FramebufferNames::Extension},
      {"1.4", "GL_EXT_framebuffer_blit GL_EXT_framebuffer_multisample", FramebufferNames::None},  // others only
      {"2.1", "GL_EXT_framebuffer_objects", FramebufferNames::None},     // a longer name
      {"2.1", "XGL_EXT_framebuffer_object", FramebufferNames::None},     // inside another name
      {"2.1", "GL_ARB_framebuffer_object_x", FramebufferNames::None},
      {"1.1", "", FramebufferNames::None},
      {nullptr, nullptr, FramebufferNames::None},  // glGetString failed
      {"", "GL_EXT_framebuffer_object", FramebufferNames::Extension},
      {"garbage", "", FramebufferNames::None},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining cases run after a failure, and the strings printed tell which one
    // failed.
    EXPECT_EQ(FramebufferNamesFor(c.version, c.extensions), c.names)
        << (c.version ? c.version : "(null)") << " / " << (c.extensions ? c.extensions : "(null)");
  }
}

TEST(ExtensionListNames, AWholeWordAnywhereInTheList) {
  struct Case {
    const char* list;
    bool names;
  } const cases[] = {
      {"GL_X", true},     {"GL_A GL_X", true},  {"GL_X GL_A", true},  {"GL_A GL_X GL_B", true},
      {"GL_XY GL_X", true},  // a longer name first, the name itself later
      {"GL_XY", false},   {"AGL_X", false},     {"", false},          {"GL_", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionListNames(c.list, "GL_X"), c.names) << c.list;
  // Kept out of the table because its loop streams the list pointer into the failure message.
  EXPECT_FALSE(ExtensionListNames(nullptr, "GL_X"));
}

}  // namespace
}  // namespace tobrelle::preview
