#include "shell/dialog/win32/dialog_face.h"

namespace tobrelle::dialog {

void PaintBands(toolkit::Container& area, const std::vector<Band>& bands) {
  HDC dc = area.surface().dc();
  if (!dc) return;
  const int width = area.ScaleWidth();
  for (const Band& band : bands) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(band.colour.r, band.colour.g, band.colour.b));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, band.y, nullptr);
    LineTo(dc, width, band.y);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  area.Refresh();
}

void SetUpLabel(toolkit::Label& label, const std::wstring& text, const toolkit::FontSpec& font, int x, int y, int w,
                int h) {
  label.SetText(text);
  label.SetFont(font);
  label.SetColour(RGB(0, 0, 0));
  label.Move(x, y, w, h);
}

toolkit::PropertyBag ButtonLayout(const std::wstring& caption, const toolkit::FontSpec& font) {
  toolkit::PropertyBag stored;
  stored.Set("caption", caption);
  stored.Set("font", font);
  return stored;
}

}  // namespace tobrelle::dialog
