#pragma once
// A GDI font made from a FontSpec, sized for a DPI (points to pixels: size x DPI / 72): the window's it is
// drawn in, or the system's.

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

  // At `dpi`; 0: the system's.
  bool Set(const FontSpec& spec, int dpi = 0);
  const FontSpec& spec() const { return spec_; }
  int dpi() const { return dpi_; }
  HFONT handle() const { return handle_; }

 private:
  FontSpec spec_;
  HFONT handle_ = nullptr;
  int dpi_ = 0;
};

}  // namespace tobrelle::toolkit
