/*
 * Reads the screen's DPI and size and turns them into the shell's layout unit. The measures in
 * twips come from the DPI of the screen's device context, while a window's own DPI is asked of the
 * system where that call exists. Each borrowed screen context is released before the function
 * returns.
 */
#include "shell/toolkit/win32/screen.h"

namespace tobrelle::toolkit {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up once: the call came with Windows 10 (1607), and the shell also runs on systems before it.
GetDpiForWindowFunction DpiForWindowCall() {
  // Being static, the result is kept even when it is null, so an older system is asked only once.
  static const auto call = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return call;
}

}  // namespace

TwipsPerPixel ScreenTwipsPerPixel() {
  HDC screen = GetDC(nullptr);
  const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return TwipsPerPixelFromDpi(dpiX, dpiY);
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND window) {
  // A missing call, a null window and an answer of 0 (an invalid window) all fall through to the
  // system DPI.
  if (GetDpiForWindowFunction call = DpiForWindowCall(); call && window) {
    if (const UINT dpi = call(window); dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

// At 96 DPI a screen 1920 pixels wide gives 1920 * 15 = 28800 twips.
int ScreenWidthTwips() { return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), ScreenTwipsPerPixel().x); }

int ScreenHeightTwips() { return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), ScreenTwipsPerPixel().y); }

}  // namespace tobrelle::toolkit
