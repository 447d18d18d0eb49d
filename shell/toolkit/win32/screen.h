#pragma once
// The screen's measures in the shell's layout unit.

#include <windows.h>

#include "shell/toolkit/core/twips.h"

namespace tobrelle::toolkit {

// Twips per pixel across and down, from the screen's logical DPI (15 at 96 DPI).
TwipsPerPixel ScreenTwipsPerPixel();

int ScreenWidthTwips();
int ScreenHeightTwips();

// The DPI the system lays its windows out for (the screen's LOGPIXELSY), 96 where it says nothing.
int SystemDpi();
// The DPI of the monitor the window stands on, as the system lays the window out for it: GetDpiForWindow
// where the system has it (Windows 10 1607 on), the system DPI before.
int WindowDpi(HWND window);

}  // namespace tobrelle::toolkit
