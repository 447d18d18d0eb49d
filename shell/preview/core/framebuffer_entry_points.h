#pragma once
// Which names a context's framebuffer-object calls go by, from what the context says of itself: the core
// names ("glGenFramebuffers") where it offers OpenGL 3.0 or GL_ARB_framebuffer_object, the
// GL_EXT_framebuffer_object names ("glGenFramebuffersEXT", same signatures) where it offers only that, and
// none otherwise: a name the context does not offer is not looked up, since what the platform gives for
// it is not defined to be null.

namespace tobrelle::preview {

enum class FramebufferNames { None, Core, Extension };

// version: GL_VERSION ("major.minor", whatever follows), extensions: GL_EXTENSIONS (names separated by
// spaces); either may be null, as glGetString gives where it fails.
FramebufferNames FramebufferNamesFor(const char* version, const char* extensions);

// Whether the space-separated list names `extension` as a whole word.
bool ExtensionListNames(const char* extensions, const char* extension);

}  // namespace tobrelle::preview
