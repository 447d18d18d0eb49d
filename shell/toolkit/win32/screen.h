#pragma once
// The screen's measures in the shell's layout unit.

#include "shell/toolkit/core/twips.h"

namespace tobrelle::toolkit {

// Twips per pixel across and down, from the screen's logical DPI (15 at 96 DPI).
TwipsPerPixel ScreenTwipsPerPixel();

int ScreenWidthTwips();
int ScreenHeightTwips();

}  // namespace tobrelle::toolkit
