#include "shell/toolkit/win32/screen.h"

#include <windows.h>

namespace tobrelle::toolkit {

TwipsPerPixel ScreenTwipsPerPixel() {
  HDC screen = GetDC(nullptr);
  const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return TwipsPerPixelFromDpi(dpiX, dpiY);
}

int ScreenWidthTwips() { return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), ScreenTwipsPerPixel().x); }

int ScreenHeightTwips() { return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), ScreenTwipsPerPixel().y); }

}  // namespace tobrelle::toolkit
