/*
 * Draws a button face in two independent steps: a gradient over the area, and a frame copied piece
 * by piece from a skin bitmap. Colours and piece rectangles come from the core helpers, so only
 * the GDI calls are made here. Both report failure through their result.
 */
#include "shell/toolkit/win32/skin_painter.h"

#include "shell/toolkit/core/gradient_colour.h"
#include "shell/toolkit/core/skin_geometry.h"

namespace tobrelle::toolkit {

bool PaintGradient(HDC face, int width, int height, bool reversed) {
  const GradientEnds ends = GradientEndsFor(reversed);
  TRIVERTEX vertices[2] = {
      {0, 0, ends.top.red, ends.top.green, ends.top.blue, ends.top.alpha},
      {width - 1, height - 1, ends.bottom.red, ends.bottom.green, ends.bottom.blue, ends.bottom.alpha},
  };
  // Indices into vertices: the upper-left corner, then the lower-right.
  GRADIENT_RECT rect{0, 1};
  return GradientFill(face, vertices, 2, &rect, 1, GRADIENT_FILL_RECT_V) != FALSE;
}

bool CopySkinFrame(HDC face, int width, int height, HDC skin) {
  // COLORONCOLOR drops or repeats whole pixels instead of blending them; the caller's mode is put
  // back at the end.
  const int oldMode = SetStretchBltMode(face, COLORONCOLOR);
  bool ok = true;
  for (const SkinPiece& piece : SkinPieces(width, height)) {
    const PixelRect& f = piece.from;
    const PixelRect& t = piece.to;
    if (t.width <= 0 || t.height <= 0) continue;  // a face too small for this piece
    // StretchBlt stands before ok, so one failed piece does not keep the others from being drawn.
    ok = StretchBlt(face, t.x, t.y, t.width, t.height, skin, f.x, f.y, f.width, f.height, SRCCOPY) && ok;
  }
  SetStretchBltMode(face, oldMode);
  return ok;
}

}  // namespace tobrelle::toolkit
