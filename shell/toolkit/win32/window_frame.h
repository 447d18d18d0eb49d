#pragma once
// A window's frame as the system draws it: the outer size that gives a client area of a size.

#include <windows.h>

namespace tobrelle::toolkit {

// The outer size `window` takes for a client area of `width` x `height` pixels at `dpi`, its frame (caption,
// borders, the padded border of Windows 10 and 11) as the system draws it for the window's style at that DPI:
// AdjustWindowRectExForDpi where the system has it (Windows 10 1607 on), AdjustWindowRectEx, which measures
// the frame at the system's DPI, before.
SIZE OuterSizeAroundClient(HWND window, int width, int height, int dpi);

}  // namespace tobrelle::toolkit
