#pragma once
// What the visual engine asks of the window it draws into: a rendering context made current on it, the
// size it draws, and the finished frame shown. The saver implements it with user32, gdi32 and WGL for its
// window, the preview pane with the same WGL adapter and frames of its own kept for the pane, the display
// mode with Xlib and GLX, the Wayland program with EGL and the off-screen renderer with OSMesa. The engine
// itself issues plain OpenGL 1.1 calls, which exist on every side (and its perspective through GLU on
// Windows: perspective.h). How a window is made fit for OpenGL (a pixel format, a visual) is the adapter's
// own business; the time and the seed are the host's, which hands them to the engine (visual_engine.h).

#include <cstdint>

namespace tobrelle::visual {

// The size of what the engine draws into (a window's client area, a surface, a buffer), in pixels.
struct PixelSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class RenderPlatform {
 public:
  virtual ~RenderPlatform() = default;

  // Prepares the window for OpenGL and creates a rendering context for it. Whatever the adapter
  // takes of the window here it gives back in DeleteRenderingContext.
  virtual void CreateRenderingContext() = 0;
  // True when a context is now current on this thread, drawing into the window.
  virtual bool MakeContextCurrent() = 0;
  virtual void ReleaseCurrentContext() = 0;
  virtual void DeleteRenderingContext() = 0;

  virtual PixelSize DrawingSize() = 0;
  // Shows the finished frame (a buffer swap).
  virtual void ShowFrame() = 0;
};

}  // namespace tobrelle::visual
