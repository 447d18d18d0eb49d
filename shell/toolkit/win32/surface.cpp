/*
 * Keeps off-screen images in memory device contexts. DrawingSurface holds a picture across
 * repaints and size changes, and ScratchDc holds one only for its own lifetime. Both own a context
 * and a bitmap, and put the context's first bitmap back before deleting either.
 */
#include "shell/toolkit/win32/surface.h"

#include <algorithm>

namespace tobrelle::toolkit {

DrawingSurface::~DrawingSurface() { Release(); }

void DrawingSurface::Release() {
  if (dc_) {
    // GDI does not delete a bitmap while it is selected into a context, so the old one goes back
    // in first.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  width_ = height_ = 0;
}

bool DrawingSurface::Resize(int width, int height, COLORREF fill) {
  // With the size unchanged the picture stays as it is and fill is not used.
  if (width == width_ && height == height_ && dc_) return true;
  width = std::max(width, 0);
  height = std::max(height, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (!dc) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  // A bitmap cannot have a zero side, so an empty surface still gets one pixel that way, while
  // width_ and height_ keep the 0 that empty() looks for.
  info.bmiHeader.biWidth = std::max(width, 1);
  info.bmiHeader.biHeight = -std::max(height, 1);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ previous = SelectObject(dc, bitmap);
  RECT all{0, 0, std::max(width, 1), std::max(height, 1)};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // Only the common part is copied: going from 100 x 50 to 80 x 60 takes 80 x 50 and leaves ten
  // rows of fill below. The old image is released only after this, so a failure further up leaves
  // the surface as it was.
  if (dc_) BitBlt(dc, 0, 0, std::min(width, width_), std::min(height, height_), dc_, 0, 0, SRCCOPY);
  Release();
  dc_ = dc;
  bitmap_ = bitmap;
  previous_ = previous;
  width_ = width;
  height_ = height;
  return true;
}

void DrawingSurface::Clear(COLORREF colour) {
  if (!dc_) return;
  RECT all{0, 0, width_, height_};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
}

COLORREF DrawingSurface::PixelAt(int x, int y) const {
  if (!dc_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return GetPixel(dc_, x, y);
}

ScratchDc::ScratchDc(HDC like, int width, int height) {
  dc_ = CreateCompatibleDC(like);
  // Made to match like and not dc_, because a new memory context holds a monochrome bitmap and
  // would give another one.
  bitmap_ = CreateCompatibleBitmap(like, std::max(width, 1), std::max(height, 1));
  if (dc_ && bitmap_) previous_ = SelectObject(dc_, bitmap_);
}

ScratchDc::~ScratchDc() {
  if (dc_) {
    if (previous_) SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

}  // namespace tobrelle::toolkit
