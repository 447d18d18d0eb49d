#pragma once
// The WGL adapter as the preview pane needs it. The rendering context is made on the preview window
// itself, or on a hidden canvas where the window system shows nothing drawn into a child window with an
// OpenGL pixel format (see preview_drawing.h). Each frame is drawn into a framebuffer object where the
// context has them, read back and put into the preview window through GDI, so that the last frame can
// be painted again whenever the pane is exposed; without them the frames go straight into the preview
// window's own buffers, or, on a canvas, are read back from its back buffer.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "shell/preview/core/preview_drawing.h"
#include "shell/preview/win32/preview_framebuffer.h"
#include "visual/wgl/wgl_render_platform.h"

namespace tobrelle::preview {

class PreviewRenderPlatform : public visual::WglRenderPlatform {
 public:
  // Renders in `drawable`, which is `window` itself or a hidden canvas; shows the frames in `window`.
  PreviewRenderPlatform(HWND drawable, HWND window)
      : WglRenderPlatform(drawable),
        drawable_(drawable),
        window_(window),
        drawing_(ChoosePreviewDrawing(KindOf(drawable, window), false)) {}

  // Once the context is current, the frames' framebuffer object is made and bound before the engine's
  // first drawing.
  bool MakeContextCurrent() override;
  // The framebuffer object goes while its context is still current.
  void ReleaseCurrentContext() override;
  void ShowFrame() override;

  PreviewDrawing drawing() const { return drawing_; }
  // Whether a frame is on the window; what PaintLastFrame puts back there.
  bool hasFrame() const { return framesShown_; }
  // Puts the last frame into `dc`, the window's; nothing before the first frame, nor where the frames
  // go straight into the window (the next one comes within a frame's time).
  void PaintLastFrame(HDC dc) const;

 protected:
  // Makes and binds the frames' framebuffer object of width x height pixels in the current context.
  virtual bool CreateFramebuffer(int width, int height) { return framebuffer_.Create(width, height); }

 private:
  static PreviewDrawable KindOf(HWND drawable, HWND window) {
    return drawable == window ? PreviewDrawable::PreviewWindow : PreviewDrawable::HiddenCanvas;
  }

  HWND drawable_;
  HWND window_;
  PreviewDrawing drawing_;
  PreviewFramebuffer framebuffer_;
  bool framesShown_ = false;
  int width_ = 0;   // of the last frame read back, pixels
  int height_ = 0;
  std::vector<std::uint32_t> frame_;  // BGRA, bottom row first: as OpenGL reads and a bottom-up DIB takes
};

}  // namespace tobrelle::preview
