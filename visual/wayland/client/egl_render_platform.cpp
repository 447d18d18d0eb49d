/*
 * Draws desktop OpenGL into a Wayland surface through EGL. One EglDisplay holds the initialised
 * connection and the chosen configuration; each EglRenderPlatform copies both handles and builds
 * its window, surface and context on them. The display must therefore outlive the platforms, since
 * its destructor terminates EGL. A frame needs a created context made current before the swap, and
 * a failed creation shows up only when making it current returns false.
 */
#include "visual/wayland/client/egl_render_platform.h"

#include <EGL/eglext.h>

namespace tobrelle::visual {
namespace {

// A failed query gives -1, which matches neither the 8 nor the 0 that Open looks for.
EGLint ConfigAttribute(EGLDisplay display, EGLConfig config, EGLint attribute) {
  EGLint value = -1;
  if (eglGetConfigAttrib(display, config, attribute, &value) != EGL_TRUE) return -1;
  return value;
}

}  // namespace

std::optional<EglDisplay> EglDisplay::Open(wl_display* display, std::string& problem) {
  EGLDisplay egl = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr);
  if (egl == EGL_NO_DISPLAY || eglInitialize(egl, nullptr, nullptr) != EGL_TRUE) {
    problem = "EGL cannot be used on this Wayland connection";
    return std::nullopt;
  }
  const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                               EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
  constexpr EGLint kMostConfigs = 64;
  EGLConfig configs[kMostConfigs] = {};
  EGLint count = 0;
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE ||
      eglChooseConfig(egl, attributes, configs, kMostConfigs, &count) != EGL_TRUE || count < 1) {
    eglTerminate(egl);
    problem = "EGL offers no desktop OpenGL for Wayland windows";
    return std::nullopt;
  }
  // Eight bits a channel as the engine's trail image and the other platforms' frames have (a deeper
  // format, which sorts first, would round the same frame otherwise), and no alpha: the engine's
  // blending leaves alpha values that mean nothing as transparency, and an opaque buffer is shown as
  // drawn. Where no configuration is exactly that, the first one still draws.
  EGLConfig chosen = configs[0];
  // The sizes asked for are minimums, so the list can start with 10-10-10, then 8-8-8 with 8 alpha
  // bits, then 8-8-8 without alpha: the loop passes over the first two and takes the third.
  for (EGLint i = 0; i < count; ++i) {
    if (ConfigAttribute(egl, configs[i], EGL_RED_SIZE) == 8 && ConfigAttribute(egl, configs[i], EGL_GREEN_SIZE) == 8 &&
        ConfigAttribute(egl, configs[i], EGL_BLUE_SIZE) == 8 && ConfigAttribute(egl, configs[i], EGL_ALPHA_SIZE) == 0) {
      chosen = configs[i];
      break;
    }
  }
  return EglDisplay(egl, chosen);
}

EglDisplay::~EglDisplay() {
  if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
}

EglRenderPlatform::EglRenderPlatform(const EglDisplay& egl, wl_surface* surface, std::int32_t width,
                                     std::int32_t height)
    : display_(egl.display()), config_(egl.config()), surface_(surface), width_(width), height_(height) {}

EglRenderPlatform::~EglRenderPlatform() {
  // A context that is still current would outlive eglDestroyContext until it is released, so it is
  // released first.
  ReleaseCurrentContext();
  DeleteRenderingContext();
}

void EglRenderPlatform::CreateRenderingContext() {
  if (context_ != EGL_NO_CONTEXT) return;
  window_ = wl_egl_window_create(surface_, width_, height_);
  if (window_ == nullptr) return;
  eglSurface_ = eglCreatePlatformWindowSurface(display_, config_, window_, nullptr);
  if (eglSurface_ == EGL_NO_SURFACE) return;
  // The bound API is per thread and starts as OpenGL ES; eglCreateContext makes its context for
  // whichever is bound.
  eglBindAPI(EGL_OPENGL_API);
  context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, nullptr);
}

bool EglRenderPlatform::MakeContextCurrent() {
  if (context_ == EGL_NO_CONTEXT) return false;
  if (eglMakeCurrent(display_, eglSurface_, eglSurface_, context_) != EGL_TRUE) return false;
  // The interval applies to the current context's draw surface, so it is set after eglMakeCurrent;
  // at 0 swaps do not wait for the display.
  eglSwapInterval(display_, 0);
  return true;
}

void EglRenderPlatform::ReleaseCurrentContext() {
  // Another window's context, if current on this thread, stays so.
  if (eglGetCurrentContext() == context_ && context_ != EGL_NO_CONTEXT) {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
}

void EglRenderPlatform::DeleteRenderingContext() {
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  // The EGL surface draws through the wl_egl_window, so it goes first. The cleared handles make a
  // second call harmless and let a context be created anew.
  if (eglSurface_ != EGL_NO_SURFACE) eglDestroySurface(display_, eglSurface_);
  if (window_ != nullptr) wl_egl_window_destroy(window_);
  context_ = EGL_NO_CONTEXT;
  eglSurface_ = EGL_NO_SURFACE;
  window_ = nullptr;
}

PixelSize EglRenderPlatform::DrawingSize() { return PixelSize{width_, height_}; }

void EglRenderPlatform::ShowFrame() { eglSwapBuffers(display_, eglSurface_); }

}  // namespace tobrelle::visual
