#pragma once
// The visual engine's window on Windows: the saver window's own device context (its class has
// CS_OWNDC), a WGL rendering context on it, GDI pixel formats, winmm's millisecond clock and the
// C library's time() for the seed.

#include <windows.h>

#include "visual/engine/render_platform.h"

namespace tobrelle::visual {

class WglRenderPlatform : public RenderPlatform {
 public:
  explicit WglRenderPlatform(HWND window);
  WglRenderPlatform(const WglRenderPlatform&) = delete;
  WglRenderPlatform& operator=(const WglRenderPlatform&) = delete;

  void SetWindowTitle(const char* title) override;
  void AcquireDeviceContext() override;
  void ReleaseDeviceContext() override;
  int DescribePixelFormat(int index, PixelFormatDescription& out) override;
  int ChoosePixelFormat(const PixelFormatDescription& wanted) override;
  void SetPixelFormat(int index, const PixelFormatDescription& descriptor) override;
  void CreateRenderingContext() override;
  void MakeContextCurrent() override;
  void ReleaseCurrentContext() override;
  void DeleteRenderingContext() override;
  ClientRectangle GetClientRect() override;
  void SwapMainPlane() override;
  std::uint32_t Milliseconds() override;
  std::uint32_t SecondsSinceEpoch() override;

  // Whether the last MakeContextCurrent made a context current on a device context whose pixel
  // format was set. The saver never asks (nothing drawn is its whole answer to a failure); a host
  // that has something else to show in the window asks after the set-up.
  bool ContextCurrent() const { return contextCurrent_; }

 private:
  HWND window_;
  HDC deviceContext_ = nullptr;
  HGLRC renderingContext_ = nullptr;
  // The full descriptor of the format last described, handed to SetPixelFormat for that index.
  PIXELFORMATDESCRIPTOR described_{};
  int describedIndex_ = 0;
  bool pixelFormatSet_ = false;
  bool contextCurrent_ = false;
};

}  // namespace tobrelle::visual
