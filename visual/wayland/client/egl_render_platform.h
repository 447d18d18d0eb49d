#pragma once
// The visual engine's window on Wayland: a wl_surface given a size through wl_egl_window, an EGL window
// surface on it and a desktop OpenGL context (eglBindAPI(EGL_OPENGL_API): Mesa gives a compatibility
// profile, in which the engine's OpenGL 1.1 calls run as they are).
//
// One EglDisplay serves every surface of the connection; each surface has a context of its own, since
// each output's engine keeps its own textures and state. The clock and the seed are the host's: this
// class answers only for the window and OpenGL, and the host adds those two.

#include <EGL/egl.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

class EglDisplay {
 public:
  // Initialises EGL on the connection and picks the one configuration every surface uses: a window
  // surface of at least 8 bits a colour channel and no alpha, desktop OpenGL renderable. `problem`
  // says why not.
  static std::optional<EglDisplay> Open(wl_display* display, std::string& problem);
  EglDisplay(EglDisplay&& other) noexcept : display_(other.display_), config_(other.config_) {
    other.display_ = EGL_NO_DISPLAY;
  }
  EglDisplay& operator=(EglDisplay&& other) noexcept {
    std::swap(display_, other.display_);
    std::swap(config_, other.config_);
    return *this;
  }
  EglDisplay(const EglDisplay&) = delete;
  ~EglDisplay();

  EGLDisplay display() const { return display_; }
  EGLConfig config() const { return config_; }

 private:
  EglDisplay(EGLDisplay display, EGLConfig config) : display_(display), config_(config) {}
  EGLDisplay display_;
  EGLConfig config_;
};

class EglRenderPlatform : public RenderPlatform {
 public:
  // `surface` stays the caller's; the platform draws into it at `width` x `height` pixels.
  EglRenderPlatform(const EglDisplay& egl, wl_surface* surface, std::int32_t width, std::int32_t height);
  ~EglRenderPlatform() override;
  EglRenderPlatform(const EglRenderPlatform&) = delete;
  EglRenderPlatform& operator=(const EglRenderPlatform&) = delete;

  void CreateRenderingContext() override;
  bool MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  void DeleteRenderingContext() override;
  PixelSize DrawingSize() override;
  // Hands the frame to the compositor and returns at once: each cover asks for its frames itself
  // (wl_surface.frame), and one thread draws every output, so no swap may wait for a single output's
  // refresh.
  void ShowFrame() override;

 private:
  EGLDisplay display_;
  EGLConfig config_;
  wl_surface* surface_;
  std::int32_t width_;
  std::int32_t height_;
  wl_egl_window* window_ = nullptr;
  EGLSurface eglSurface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace tobrelle::visual
