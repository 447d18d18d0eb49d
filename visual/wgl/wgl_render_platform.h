#pragma once
// The visual engine's window on Windows: the window's own device context (its class has CS_OWNDC), a WGL
// rendering context on it and GDI pixel formats. The saver has one per monitor window, each with a context
// of its own; the preview one per set-up of its pane.

#include <windows.h>

#include "visual/engine/render_platform.h"
#include "visual/wgl/pixel_format_score.h"

namespace tobrelle::visual {

// The pixel format is chosen (SelectPixelFormat) as the rendering context is created.
class WglRenderPlatform : public RenderPlatform, public PixelFormatDevice {
 public:
  explicit WglRenderPlatform(HWND window);
  WglRenderPlatform(const WglRenderPlatform&) = delete;
  WglRenderPlatform& operator=(const WglRenderPlatform&) = delete;

  // GetDC, the pixel format, wglCreateContext.
  void CreateRenderingContext() override;
  // True when wglMakeCurrent made a context current on a device context whose pixel format was set.
  bool MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  // wglDeleteContext, ReleaseDC.
  void DeleteRenderingContext() override;
  PixelSize DrawingSize() override;
  void ShowFrame() override;  // wglSwapLayerBuffers(dc, WGL_SWAP_MAIN_PLANE)

  int DescribePixelFormat(int index, PixelFormatDescription& out) override;
  int ChoosePixelFormat(const PixelFormatDescription& wanted) override;
  void SetPixelFormat(int index, const PixelFormatDescription& descriptor) override;

  // Before a frame of this window, with other windows' contexts on the same thread: makes this window's
  // context current unless it already is. False when the window has no rendering context or pixel
  // format, so that the frame is skipped (nothing is drawn into another window's context) and the window
  // stays black.
  bool MakeCurrentForFrame();

 private:
  HWND window_;
  HDC deviceContext_ = nullptr;
  HGLRC renderingContext_ = nullptr;
  // The full descriptor of the format last described, handed to SetPixelFormat for that index.
  PIXELFORMATDESCRIPTOR described_{};
  int describedIndex_ = 0;
  bool pixelFormatSet_ = false;
};

}  // namespace tobrelle::visual
