#pragma once
// The -fps figure in the lower-left corner, drawn with GLX's own bitmap font lists from the X core
// font "fixed" into the finished frame just before it is shown. The next frame's passes clear the
// back buffer before they read it, so the text never enters the trails.

#include <X11/Xlib.h>

namespace tobrelle::visual {

class FpsOverlay {
 public:
  explicit FpsOverlay(Display* display);
  ~FpsOverlay();
  FpsOverlay(const FpsOverlay&) = delete;
  FpsOverlay& operator=(const FpsOverlay&) = delete;

  // The context the font lists lived in is gone; the next Draw makes them again.
  void ContextGone() { listBase_ = 0; }
  // With the frame's context current; leaves the engine's OpenGL state as it found it.
  void Draw(double framesPerSecond, int width, int height);

 private:
  Display* display_;
  XFontStruct* font_ = nullptr;  // none when the server has no "fixed": then nothing is drawn
  unsigned listBase_ = 0;
};

}  // namespace tobrelle::visual
