#pragma once
// What the visual engine asks of the window it draws into: a rendering context made current on it, its
// client size, and the finished frame shown. The saver implements it with user32, gdi32 and WGL for its
// window, the preview pane with the same WGL adapter and frames of its own kept for the pane, the display
// mode with Xlib and GLX, the Wayland program with EGL and the off-screen renderer with OSMesa. The engine
// itself issues plain OpenGL 1.1 calls, which exist on every side (and its perspective through GLU on
// Windows: perspective.h). How a window is made fit for OpenGL (a pixel format, a visual) is the adapter's
// own business; the time and the seed are the host's, which hands them to the engine (visual_engine.h).

#include <cstdint>

namespace tobrelle::visual {

// Client rectangle of the window in pixels (left and top are 0 for a window's client area).
struct ClientRectangle {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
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

  virtual ClientRectangle GetClientRect() = 0;
  virtual void SwapMainPlane() = 0;  // shows the finished frame
};

}  // namespace tobrelle::visual
