#pragma once
// The -fps figures in the lower-left corner, as the other display modes show them ("FPS:" over
// "Load:"), drawn into the finished frame just before it is shown. The next frame's passes clear the
// back buffer before they read it, so the text never enters the trails.
//
// The glyphs are the X core font "fixed", the one every server has, doubled in both directions so that
// they read as large as the other modes' text: display lists of glBitmap calls made once per context
// from the font's own pixels.

#include <X11/Xlib.h>

namespace tobrelle::visual {

class FpsOverlay {
 public:
  explicit FpsOverlay(Display* display);
  ~FpsOverlay();
  FpsOverlay(const FpsOverlay&) = delete;
  FpsOverlay& operator=(const FpsOverlay&) = delete;

  // The context the glyph lists lived in is gone; the next Draw makes them again.
  void ContextGone() { listBase_ = 0; }
  // With the frame's context current; `load` is 0 ... 1. Leaves the engine's OpenGL state as it
  // found it.
  void Draw(double framesPerSecond, double load, int width, int height);

 private:
  bool MakeGlyphLists();

  Display* display_;
  XFontStruct* font_ = nullptr;  // none when the server has no "fixed": then nothing is drawn
  unsigned listBase_ = 0;
};

}  // namespace tobrelle::visual
