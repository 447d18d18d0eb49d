/*
 * Builds and dresses the controls of a dialog that the caller owns; no state is kept here between
 * calls. The form's window has to exist first, since the helpers read its handle and DPI.
 * LookDialog, for one, makes its style, creates the form, then adds icon, panel, labels and
 * buttons, and comes back to PlaceButton and PaintBands after a DPI change.
 */
#include "shell/dialog/win32/dialog_face.h"

#include "shell/dialog/core/dialog_layout.h"
#include "shell/dialog/settings_dialog_resources.h"
#include "shell/toolkit/win32/window.h"

namespace tobrelle::dialog {

toolkit::FormStyle DialogFormStyle(const wchar_t* className, std::wstring caption) {
  toolkit::FormStyle style;
  style.className = className;
  style.caption = std::move(caption);
  style.border = toolkit::BorderStyle::FixedSingle;
  style.controlBox = true;
  style.backColour = RGB(192, 192, 192);
  style.dialog = true;
  return style;
}

void GiveShellIcon(toolkit::Form& form) {
  // Each in the size the system draws it at (32 and 16 pixels at 96 DPI, more on a larger scale), picked
  // from the icon's images rather than scaled from one.
  auto load = [](int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(
        LoadImageW(toolkit::ProgramInstance(), MAKEINTRESOURCEW(IDI_TOBRELLE_SHELL), IMAGE_ICON, size, size, 0));
  };
  HICON icon = load(SM_CXICON);
  HICON small = load(SM_CXSMICON);
  form.SetIcon(icon);
  if (small) SendMessageW(form.hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  // This changes the window class, so it reaches every window of that class; an icon that failed
  // to load leaves the class's own in place.
  if (icon) SetClassLongPtrW(form.hwnd(), GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  if (small) SetClassLongPtrW(form.hwnd(), GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small));
}

bool CreateDialogPanel(toolkit::Panel& panel, const toolkit::Form& form) {
  const PixelBox place = Scaled(kPanelPlace, form.dpi());
  return panel.Create(form.hwnd(), place.x, place.y, place.width, place.height, RGB(224, 224, 224));
}

toolkit::FontSpec DialogFontOf(const toolkit::Form& form, const texts::ShellTexts& texts) {
  return texts::DialogFontOnThisSystem(texts.language(), form.dpi());
}

bool CreateButton(toolkit::Command& button, HWND parent, const toolkit::Form& form, const std::wstring& caption,
                  const toolkit::FontSpec& font) {
  // Created empty at 0, 0: the button has no size until PlaceButton gives it one.
  return button.Create(parent, 0, 0, 0, 0, ButtonLayout(caption, font), font, form.dpi());
}

void PlaceButton(toolkit::Command& button, const toolkit::Form& form, const toolkit::FontSpec& font, int x, int y,
                 int width, int height) {
  button.SetDpi(form.dpi());
  // The font is set again only when it differs, as after a change of DPI; x, y, width and height
  // are already pixels and are not scaled here.
  if (!(button.Font() == font)) button.SetFont(font);
  button.MovePixels(x, y, width, height);
}

bool CreateSetAndCancel(toolkit::Command& set, toolkit::Command& cancel, toolkit::Form& form,
                        const texts::ShellTexts& texts, const toolkit::FontSpec& font) {
  // 設定 is made first, and if it fails ｷｬﾝｾﾙ is not tried; neither is registered with the form
  // unless both exist.
  if (!CreateButton(set, form.hwnd(), form, texts.Get(IDS_SET), font) ||
      !CreateButton(cancel, form.hwnd(), form, texts.Get(IDS_CANCEL), font)) {
    return false;
  }
  form.SetDefaultButton(set.hwnd());
  form.SetCancelButton(cancel.hwnd());
  return true;
}

void PaintBands(toolkit::Container& area, const std::vector<Band>& bands) {
  HDC dc = area.surface().dc();
  if (!dc) return;
  const int width = area.ScaleWidth();
  for (const Band& band : bands) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(band.colour.r, band.colour.g, band.colour.b));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, band.y, nullptr);
    // LineTo leaves out its end point, so a width of 300 paints pixels 0 to 299, the whole row.
    LineTo(dc, width, band.y);
    // A pen must be out of the DC before it is deleted, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  area.Refresh();
}

void SetUpLabel(toolkit::Label& label, const std::wstring& text, const toolkit::FontSpec& font, int x, int y, int w,
                int h) {
  label.SetText(text);
  // No DPI is passed here; LookDialog::LayOut sets the font again with the form's DPI before it
  // measures the text.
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
