/*
 * Finds an X visual GLX can draw into and keeps one rendering context for a window of that visual.
 * context_ is null whenever no context is held, so creating twice or deleting twice is harmless,
 * and a failed creation shows up as false from MakeContextCurrent. The display and window are
 * borrowed and never closed here.
 */
#include "visual/glx/glx_render_platform.h"

namespace tobrelle::visual {
namespace {

// A failed query reads as 0, so UsableGlxVisual refuses the visual.
int GlxAttribute(Display* display, XVisualInfo& visual, int attribute) {
  int value = 0;
  if (glXGetConfig(display, &visual, attribute, &value) != 0) return 0;
  return value;
}

}  // namespace

std::optional<XVisualInfo> ChooseGlxVisual(Display* display, int screen) {
  // GLX_RGBA and GLX_DOUBLEBUFFER are flags without a value, each size takes the number after it,
  // and None ends the list.
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
  XVisualInfo* chosen = glXChooseVisual(display, screen, attributes);
  if (chosen == nullptr) return std::nullopt;
  // Copied out because XFree releases Xlib's record.
  const XVisualInfo visual = *chosen;
  XFree(chosen);
  return visual;
}

std::optional<XVisualInfo> UsableGlxVisual(Display* display, VisualID visual) {
  XVisualInfo wanted{};
  wanted.visualid = visual;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  if (found == nullptr) return std::nullopt;
  XVisualInfo info = found[0];
  XFree(found);
  if (GlxAttribute(display, info, GLX_USE_GL) == 0 || GlxAttribute(display, info, GLX_RGBA) == 0 ||
      GlxAttribute(display, info, GLX_DOUBLEBUFFER) == 0) {
    return std::nullopt;
  }
  return info;
}

GlxRenderPlatform::GlxRenderPlatform(Display* display, Window window, const XVisualInfo& visual)
    : display_(display), window_(window), visual_(visual) {}

GlxRenderPlatform::~GlxRenderPlatform() {
  if (context_ != nullptr) {
    // Released first, since GLX puts off destroying a context that is still current.
    ReleaseCurrentContext();
    DeleteRenderingContext();
  }
}

void GlxRenderPlatform::CreateRenderingContext() {
  if (context_ != nullptr) return;
  context_ = glXCreateContext(display_, &visual_, nullptr, True);
}

bool GlxRenderPlatform::MakeContextCurrent() {
  if (context_ == nullptr) return false;
  return glXMakeCurrent(display_, window_, context_) == True;
}

void GlxRenderPlatform::ReleaseCurrentContext() { glXMakeCurrent(display_, None, nullptr); }

void GlxRenderPlatform::DeleteRenderingContext() {
  if (context_ == nullptr) return;
  glXDestroyContext(display_, context_);
  context_ = nullptr;
}

PixelSize GlxRenderPlatform::DrawingSize() {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, window_, &attributes) == 0) return PixelSize{};
  return PixelSize{attributes.width, attributes.height};
}

void GlxRenderPlatform::ShowFrame() {
  // Calling an empty std::function would throw.
  if (beforeSwap_) beforeSwap_();
  glXSwapBuffers(display_, window_);
}

}  // namespace tobrelle::visual
