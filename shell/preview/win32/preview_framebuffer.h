#pragma once
// A framebuffer object of the pane's size with one colour renderbuffer, bound for drawing and reading
// in the current context: the preview's frames are drawn into it and read back from it. Its pixels
// belong to the context, not to a window, so what is read back is what was drawn wherever the window
// is. The entry points come from wglGetProcAddress: core ones where the context offers OpenGL 3.0 or
// GL_ARB_framebuffer_object, else GL_EXT_framebuffer_object's, of the same signatures.

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

namespace tobrelle::preview {

class PreviewFramebuffer {
 public:
  PreviewFramebuffer() = default;
  PreviewFramebuffer(const PreviewFramebuffer&) = delete;
  PreviewFramebuffer& operator=(const PreviewFramebuffer&) = delete;

  // In the current context: false, with nothing left bound or made, where the context offers no
  // framebuffer objects or one of width x height pixels is not complete.
  bool Create(int width, int height);
  // In the same context, while it is still current; safe to call when Create failed or never ran.
  void Delete();

  bool bound() const { return framebuffer_ != 0; }

 private:
  bool LookUpEntryPoints();

  PFNGLGENFRAMEBUFFERSPROC genFramebuffers_ = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer_ = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers_ = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers_ = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer_ = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers_ = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage_ = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer_ = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus_ = nullptr;
  GLuint framebuffer_ = 0;
  GLuint renderbuffer_ = 0;
};

}  // namespace tobrelle::preview
