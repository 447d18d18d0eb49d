#pragma once
// A GDI font made from a FontSpec, sized for the screen's DPI (points to pixels: size x DPI / 72).

#include <windows.h>

#include "shell/toolkit/core/font_spec.h"

namespace tobrelle::toolkit {

class Font {
 public:
  Font() = default;
  explicit Font(const FontSpec& spec) { Set(spec); }
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Set(const FontSpec& spec);
  const FontSpec& spec() const { return spec_; }
  HFONT handle() const { return handle_; }

 private:
  FontSpec spec_;
  HFONT handle_ = nullptr;
};

}  // namespace tobrelle::toolkit
