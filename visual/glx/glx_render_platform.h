#pragma once
// The visual engine's window on X: an existing X window whose visual GLX renders into, a GLX
// rendering context on it, a monotonic millisecond clock and a seed that is the time of day unless
// the caller fixes it.
//
// X has no list of GDI pixel formats to score: the window's visual is the one format there is, and
// it was chosen when the window was made (by GLX's own glXChooseVisual for a window of our own, by
// whoever made it otherwise). The adapter offers the engine exactly that format.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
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
  GlxRenderPlatform(Display* display, Window window, const XVisualInfo& visual,
                    std::optional<std::uint32_t> seed);
  ~GlxRenderPlatform() override;
  GlxRenderPlatform(const GlxRenderPlatform&) = delete;
  GlxRenderPlatform& operator=(const GlxRenderPlatform&) = delete;

  // Runs with the context current after each frame is complete in the back buffer, just before
  // the swap shows it: the host's overlays go here.
  void SetBeforeSwap(std::function<void()> beforeSwap) { beforeSwap_ = std::move(beforeSwap); }
  bool ContextIsCurrent() const { return current_; }

  // The engine titles its window by the name the Windows shell looks for; on X the window
  // belongs to the daemon or to the host, which names it.
  void SetWindowTitle(const char*) override {}
  void AcquireDeviceContext() override {}
  void ReleaseDeviceContext() override {}
  int DescribePixelFormat(int index, PixelFormatDescription& out) override;
  int ChoosePixelFormat(const PixelFormatDescription& wanted) override;
  void SetPixelFormat(int, const PixelFormatDescription&) override {}
  void CreateRenderingContext() override;
  void MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  void DeleteRenderingContext() override;
  ClientRectangle GetClientRect() override;
  void SwapMainPlane() override;
  std::uint32_t Milliseconds() override;
  std::uint32_t SecondsSinceEpoch() override;

 private:
  Display* display_;
  Window window_;
  XVisualInfo visual_;
  std::optional<std::uint32_t> seed_;
  GLXContext context_ = nullptr;
  bool current_ = false;
  std::function<void()> beforeSwap_;
};

}  // namespace tobrelle::visual
