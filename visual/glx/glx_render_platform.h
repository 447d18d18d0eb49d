#pragma once
// The visual engine's window on X: an existing X window whose visual GLX renders into, and a GLX
// rendering context on it.
//
// The window's visual is the one format there is: it was chosen when the window was made (by GLX's
// own glXChooseVisual for a window of our own, by whoever made it otherwise), and the context is
// made for it.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <optional>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

// What a window for our own frames asks of GLX: RGBA with at least 8 bits a channel and a back
// buffer; no depth, stencil or accumulation buffer, which the engine never uses.
std::optional<XVisualInfo> ChooseGlxVisual(Display* display, int screen);
// The visual with this id, when GLX can draw double-buffered RGBA into windows of it.
std::optional<XVisualInfo> UsableGlxVisual(Display* display, VisualID visual);

class GlxRenderPlatform : public RenderPlatform {
 public:
  // `visual` is the window's own visual (one of the two functions above gave it).
  GlxRenderPlatform(Display* display, Window window, const XVisualInfo& visual);
  ~GlxRenderPlatform() override;
  GlxRenderPlatform(const GlxRenderPlatform&) = delete;
  GlxRenderPlatform& operator=(const GlxRenderPlatform&) = delete;

  // Runs with the context current after each frame is complete in the back buffer, just before
  // the swap shows it: the host's overlays go here.
  void SetBeforeSwap(std::function<void()> beforeSwap) { beforeSwap_ = std::move(beforeSwap); }

  void CreateRenderingContext() override;
  bool MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  void DeleteRenderingContext() override;
  PixelSize DrawingSize() override;
  void ShowFrame() override;

 private:
  Display* display_;
  Window window_;
  XVisualInfo visual_;
  GLXContext context_ = nullptr;
  std::function<void()> beforeSwap_;
};

}  // namespace tobrelle::visual
