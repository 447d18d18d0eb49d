/*
 * Builds the dialog's font on a default FontSpec, so italic, underline and strikeout stay false.
 */
#include "shell/toolkit/core/font_spec.h"

namespace tobrelle::toolkit {

FontSpec DialogFont() {
  FontSpec f;
  f.name = L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";  // "ＭＳ Ｐゴシック"
  f.sizePoints = 9.75;
  f.weight = kFontWeightNormal;
  f.charset = kCharsetShiftJis;
  return f;
}

}  // namespace tobrelle::toolkit
