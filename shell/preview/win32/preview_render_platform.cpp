/*
 * Draws the preview's frames through WGL and brings them onto the preview window. Making the
 * context current settles the way of drawing, which ShowFrame then follows: the base adapter shows
 * the frame, or its pixels are read back into a kept buffer and painted through GDI. Later
 * repaints use that same buffer.
 */
#include "shell/preview/win32/preview_render_platform.h"

#include <GL/gl.h>

namespace tobrelle::preview {
namespace {

constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT: the order of a 32-bit DIB's bytes

}  // namespace

bool PreviewRenderPlatform::MakeContextCurrent() {
  if (!WglRenderPlatform::MakeContextCurrent()) return false;
  // A framebuffer object still bound is kept, and drawing_ with it; after a failed creation the
  // next call tries again.
  if (framebuffer_.bound()) return true;
  RECT client{};
  ::GetClientRect(drawable_, &client);
  const bool made = CreateFramebuffer(client.right, client.bottom);
  drawing_ = ChoosePreviewDrawing(KindOf(drawable_, window_), made);
  return true;
}

void PreviewRenderPlatform::ReleaseCurrentContext() {
  framebuffer_.Delete();
  WglRenderPlatform::ReleaseCurrentContext();
}

void PreviewRenderPlatform::ShowFrame() {
  if (drawing_ == PreviewDrawing::StraightIntoWindow) {
    WglRenderPlatform::ShowFrame();
    framesShown_ = true;
    return;
  }
  RECT client{};
  ::GetClientRect(drawable_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  width_ = client.right;
  height_ = client.bottom;
  // One 32-bit element a pixel: 152 x 112 gives 17,024, in rows of 608 bytes, which need no
  // padding to four-byte boundaries.
  frame_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // A framebuffer object is read through its colour attachment, which it reads by default.
  if (drawing_ == PreviewDrawing::CanvasBackBufferCopied) glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, kBgra, GL_UNSIGNED_BYTE, frame_.data());
  framesShown_ = true;
  HDC dc = GetDC(window_);
  PaintLastFrame(dc);
  ReleaseDC(window_, dc);
}

void PreviewRenderPlatform::PaintLastFrame(HDC dc) const {
  // Also empty when frames go straight into the window, although hasFrame() is then true.
  if (frame_.empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = height_;  // positive: bottom-up, as OpenGL's rows come
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0, 0,
                    static_cast<UINT>(height_), frame_.data(), &info, DIB_RGB_COLORS);
}

}  // namespace tobrelle::preview
