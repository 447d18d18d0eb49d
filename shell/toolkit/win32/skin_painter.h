#pragma once
// The two drawing steps of a button face that touch pixels: the vertical gradient over the whole face,
// and the eight frame pieces copied from a skin (corners at their own size, edges stretched or squeezed
// along their length, nearest pixel).

#include <windows.h>

namespace tobrelle::toolkit {

// Fills the face between the vertices (0, 0) and (width - 1, height - 1) with GradientFill in
// GRADIENT_FILL_RECT_V: light at the top and lavender grey at the bottom, or the reverse.
bool PaintGradient(HDC face, int width, int height, bool reversed);

// Copies the frame of a 64 x 25 skin, selected into skin, onto a face of width x height pixels.
bool CopySkinFrame(HDC face, int width, int height, HDC skin);

}  // namespace tobrelle::toolkit
