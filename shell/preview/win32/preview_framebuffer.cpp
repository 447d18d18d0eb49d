/*
 * Makes an off-screen colour target in the current OpenGL context and removes it again. Create
 * resolves the entry points, then makes, binds and checks the objects; Delete goes through the
 * same pointers. The object names double as state, zero meaning that there is nothing to delete.
 */
#include "shell/preview/win32/preview_framebuffer.h"

#include "shell/preview/core/framebuffer_entry_points.h"

namespace tobrelle::preview {
namespace {

template <typename Function>
bool LookUp(Function& function, const char* core, const char* ext, bool useCore) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(useCore ? core : ext)));
  return function != nullptr;
}

}  // namespace

bool PreviewFramebuffer::LookUpEntryPoints() {
  const FramebufferNames names =
      FramebufferNamesFor(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
  if (names == FramebufferNames::None) return false;
  const bool core = names == FramebufferNames::Core;
  bool found = LookUp(genFramebuffers_, "glGenFramebuffers", "glGenFramebuffersEXT", core);
  // The lookup stands before && so that it runs even when an earlier one failed; one missing name
  // still makes the result false.
  found = LookUp(bindFramebuffer_, "glBindFramebuffer", "glBindFramebufferEXT", core) && found;
  found = LookUp(deleteFramebuffers_, "glDeleteFramebuffers", "glDeleteFramebuffersEXT", core) && found;
  found = LookUp(genRenderbuffers_, "glGenRenderbuffers", "glGenRenderbuffersEXT", core) && found;
  found = LookUp(bindRenderbuffer_, "glBindRenderbuffer", "glBindRenderbufferEXT", core) && found;
  found = LookUp(deleteRenderbuffers_, "glDeleteRenderbuffers", "glDeleteRenderbuffersEXT", core) && found;
  found = LookUp(renderbufferStorage_, "glRenderbufferStorage", "glRenderbufferStorageEXT", core) && found;
  found = LookUp(framebufferRenderbuffer_, "glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT", core) &&
          found;
  found = LookUp(checkFramebufferStatus_, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT", core) &&
          found;
  return found;
}

bool PreviewFramebuffer::Create(int width, int height) {
  // The size is tested first, so a pane of 0 x 112 pixels makes no OpenGL call at all.
  if (width <= 0 || height <= 0 || !LookUpEntryPoints()) return false;
  // The EXT names take the same values as the core ones (GL_FRAMEBUFFER_EXT is GL_FRAMEBUFFER, and so on).
  genFramebuffers_(1, &framebuffer_);
  bindFramebuffer_(GL_FRAMEBUFFER, framebuffer_);
  genRenderbuffers_(1, &renderbuffer_);
  bindRenderbuffer_(GL_RENDERBUFFER, renderbuffer_);
  renderbufferStorage_(GL_RENDERBUFFER, GL_RGBA8, width, height);
  framebufferRenderbuffer_(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);
  // On success the framebuffer stays bound, and later drawing and reading in this context go to
  // it.
  if (checkFramebufferStatus_(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  Delete();
  return false;
}

void PreviewFramebuffer::Delete() {
  // Null if the lookup never ran or did not find this function. If only another one was missing,
  // both names are still 0, so no null pointer is called below.
  if (bindFramebuffer_ == nullptr) return;
  bindFramebuffer_(GL_FRAMEBUFFER, 0);
  if (framebuffer_ != 0) deleteFramebuffers_(1, &framebuffer_);
  if (renderbuffer_ != 0) deleteRenderbuffers_(1, &renderbuffer_);
  // Cleared so that a second Delete deletes nothing and bound() lets a new framebuffer be made.
  framebuffer_ = 0;
  renderbuffer_ = 0;
}

}  // namespace tobrelle::preview
