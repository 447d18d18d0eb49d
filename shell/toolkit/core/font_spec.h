#pragma once
// A font as the shell's controls describe it: face, size in points, weight, style and character set.
// Carried whole from a stored property set into a control and back.

#include <string>

namespace tobrelle::toolkit {

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;
inline constexpr int kCharsetDefault = 1;
inline constexpr int kCharsetShiftJis = 128;

struct FontSpec {
  std::wstring name = L"MS Sans Serif";
  double sizePoints = 8.25;
  int weight = kFontWeightNormal;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int charset = kCharsetDefault;

  bool operator==(const FontSpec&) const = default;
};

// The face every label and button of the shell's dialog uses: "ＭＳ Ｐゴシック" 9.75 pt, Shift_JIS.
FontSpec DialogFont();

}  // namespace tobrelle::toolkit
