#pragma once
// A persistent drawing surface: an off-screen 32-bit image that a window shows whenever it needs
// painting, so that whatever was drawn on it survives any WM_PAINT.

#include <windows.h>

namespace tobrelle::toolkit {

class DrawingSurface {
 public:
  DrawingSurface() = default;
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;
  ~DrawingSurface();

  // Gives the surface a new size; what was drawn stays where it was, new parts get the fill colour.
  bool Resize(int width, int height, COLORREF fill);
  void Clear(COLORREF colour);

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return !dc_ || width_ <= 0 || height_ <= 0; }

  // The pixel at x, y as 0x00BBGGRR (tests and screenshots of the face).
  COLORREF PixelAt(int x, int y) const;

 private:
  void Release();
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// A device context with a bitmap of its own, for composing a frame before it goes to the screen.
class ScratchDc {
 public:
  ScratchDc(HDC like, int width, int height);
  ~ScratchDc();
  ScratchDc(const ScratchDc&) = delete;
  ScratchDc& operator=(const ScratchDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace tobrelle::toolkit
