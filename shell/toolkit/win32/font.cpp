/*
 * Builds a GDI font from a FontSpec and owns its handle until a new one replaces it or the object
 * goes.
 */
#include "shell/toolkit/win32/font.h"

#include <cmath>
#include <cwchar>

#include "shell/toolkit/win32/screen.h"

namespace tobrelle::toolkit {

Font::~Font() {
  if (handle_) DeleteObject(handle_);
}

bool Font::Set(const FontSpec& spec, int atDpi) {
  const int dpi = atDpi > 0 ? atDpi : SystemDpi();
  LOGFONTW lf{};
  // 12 points at 96 DPI are 12 * 96 / 72 = 16 pixels, stored as -16.
  lf.lfHeight = -static_cast<LONG>(std::lround(spec.sizePoints * dpi / 72.0));  // character height, not cell
  lf.lfWeight = spec.weight;
  lf.lfItalic = spec.italic;
  lf.lfUnderline = spec.underline;
  lf.lfStrikeOut = spec.strikeout;
  lf.lfCharSet = static_cast<BYTE>(spec.charset);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  wcsncpy(lf.lfFaceName, spec.name.c_str(), LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&lf);
  // The old font, spec and DPI are replaced only once the new font exists.
  if (!made) return false;
  if (handle_) DeleteObject(handle_);
  handle_ = made;
  spec_ = spec;
  dpi_ = dpi;
  return true;
}

}  // namespace tobrelle::toolkit
