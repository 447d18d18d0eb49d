#include "shell/dialog/win32/look_dialog.h"

#include <algorithm>
#include <cstdint>

#include "shell/dialog/core/background_bands.h"
#include "shell/dialog/core/dialog_placement.h"
#include "shell/dialog/core/look_dialog_layout.h"
#include "shell/dialog/settings_dialog_resources.h"
#include "shell/dialog/win32/dialog_face.h"
#include "shell/texts/core/shell_text_ids.h"
#include "shell/toolkit/core/twips.h"
#include "shell/toolkit/win32/screen.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/win32/seed_sources.h"

namespace tobrelle::dialog {

bool LookPreviewPane::Create(HWND parent, int x, int y, int width, int height) {
  toolkit::WindowSpec spec =
      toolkit::ChildWindowSpec(L"Tobrelle.LookPreview", WS_VISIBLE | WS_CLIPCHILDREN, parent, x, y, width, height);
  spec.background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (!CreateWindowFromSpec(spec)) return false;
  // The engine draws its veils from a seed. The pane hands every set-up the one it took as it was made,
  // so that each change shows on the same veils (their colours, places and paths), not on a new draw of
  // them: what differs from one picture to the next is the setting that was changed.
  seed_ = visual::InstanceSeed(visual::ReadSeedSources(reinterpret_cast<std::uintptr_t>(hwnd())));
  return true;
}

void LookPreviewPane::Show(const common::LookSettings& look) {
  live_.Stop();
  // On a hidden canvas of its own, whose frames are copied into the pane: that shows on every window
  // system, and the pane is small.
  content_ = live_.Start(hwnd(), preview::PreviewDrawable::HiddenCanvas, {}, look, seed_);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT LookPreviewPane::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Before the first frame the class's black background shows.
  if (message == WM_PAINT && content_ == preview::PreviewContent::LiveVeils && live_.PaintWindow()) return 0;
  // The rendering goes while its canvas, a child of the pane, still exists.
  if (message == WM_DESTROY) live_.Stop();
  return Window::HandleMessage(message, wParam, lParam);
}

LookDialog::LookDialog(LookDialogContext context)
    : context_(context), look_(common::WithinRanges(context.look)),
      frameAlarm_(*this, [this] { pane_.OnFrameDue(); }),
      pane_(frameAlarm_) {}

bool LookDialog::Load() {
  toolkit::FormStyle style = DialogFormStyle(kLookDialogClass, context_.texts.Get(IDS_LOOK_CAPTION));
  style.showInTaskbar = false;  // it belongs to "<Tobrelle>", which stays in the task bar
  if (!Create(style, 0, 0, 0, 0)) return false;
  GiveShellIcon(*this);
  if (!CreateControls()) return false;
  LayOut();
  FitToClient();

  const PlacementTwips place =
      DialogPlacement(toolkit::ScreenWidthTwips(), toolkit::ScreenHeightTwips(), WidthTwips(), HeightTwips());
  MoveTwips(place.left, place.top, WidthTwips(), HeightTwips());
  FollowMonitorDpi();
  for (toolkit::Command* button : {&setButton_, &cancelButton_}) button->Initialize();

  savedCursor_ = SaveCursorPoint(zoom_);
  ZoomOpenFromCursor(zoom_, reinterpret_cast<std::uintptr_t>(hwnd()), savedCursor_);
  PaintBackground();
  pane_.Show(look_);
  showing_ = true;
  SetInitialFocus(rows_[0].bar.hwnd());
  return true;
}

// The windows, each in its place later (LayOut): their reading order is the order they are made in.
bool LookDialog::CreateControls() {
  if (!CreateDialogPanel(panel_, *this)) return false;
  const texts::ShellTexts& texts = context_.texts;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const common::LookField& field = common::kLookFields[i];
    SettingRow& row = rows_[i];
    SetUpLabel(row.name, std::wstring(LookLabel(field, texts.language())), DialogFontOf(*this, texts), 0, 0, 0, 0);
    row.name.SetShowsAccessKeys(true);
    panel_.Add(row.name);
    if (!row.nameReader.Create(panel_, row.name, toolkit::LabelAccessKey::LeadsToNextControl)) return false;
    if (!row.bar.Create(panel_.hwnd(), 0, 0, 0, 0, row.name.text(), field.range.low, field.range.high)) return false;
    const int value = LookValue(look_, field);
    row.bar.SetPosition(value);
    row.bar.onChange = [this, i](int position) { Change(i, position); };
    const texts::TextLanguage language = texts.language();
    row.bar.valueText = [&field, language](int position) { return LookValueText(field, position, language); };
    SetUpLabel(row.value, LookValueText(field, value, language), DialogFontOf(*this, texts), 0, 0, 0, 0);
    panel_.Add(row.value);
  }
  if (!pane_.Create(panel_.hwnd(), 0, 0, 0, 0)) return false;

  if (!CreateSetAndCancel(setButton_, cancelButton_, *this, texts, DialogFontOf(*this, texts))) return false;
  setButton_.onClick = [this] {
    kept_ = true;
    Unload();
  };
  cancelButton_.onClick = [this] { Unload(); };
  return true;
}

LookTextSizes LookDialog::MeasureTexts() {
  LookTextSizes sizes;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const common::LookField& field = common::kLookFields[i];
    SettingRow& row = rows_[i];
    const SIZE name = row.name.TextExtent();
    sizes.nameWidths.push_back(name.cx);
    sizes.textHeight = std::max<int>(sizes.textHeight, name.cy);
    // Every value the row may show, the label left showing the current one.
    const std::wstring shown = row.value.text();
    for (int value = field.range.low; value <= field.range.high; ++value) {
      row.value.SetText(LookValueText(field, value, context_.texts.language()));
      const SIZE extent = row.value.TextExtent();
      sizes.valueWidth = std::max<int>(sizes.valueWidth, extent.cx);
      sizes.textHeight = std::max<int>(sizes.textHeight, extent.cy);
    }
    row.value.SetText(shown);
  }
  return sizes;
}

void LookDialog::LayOut() {
  const toolkit::FontSpec font = DialogFontOf(*this, context_.texts);
  for (SettingRow& row : rows_) {
    row.name.SetFont(font, dpi());
    row.value.SetFont(font, dpi());
  }
  layout_ = LookDialogLayoutAt(dpi(), MeasureTexts());
  const LookDialogLayout& layout = layout_;
  auto at = [](toolkit::Element& element, const PixelBox& box) { element.Move(box.x, box.y, box.width, box.height); };
  panel_.MovePixels(layout.panel.x, layout.panel.y, layout.panel.width, layout.panel.height);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LookRowBoxes& boxes = layout.rows[i];
    at(rows_[i].name, boxes.name);
    at(rows_[i].value, boxes.value);
    rows_[i].bar.Move(boxes.slider.x, boxes.slider.y, boxes.slider.width, boxes.slider.height);
  }
  MoveWindow(pane_.hwnd(), layout.pane.x, layout.pane.y, layout.pane.width, layout.pane.height, TRUE);
  for (auto [button, box] : {std::pair{&setButton_, layout.setButton}, std::pair{&cancelButton_, layout.cancelButton}}) {
    PlaceButton(*button, *this, font, box.x, box.y, box.width, box.height);
  }
}

SIZE LookDialog::ClientSizeAt(int dpi) const {
  const PixelSize client = LookDialogClientSize(rows_.size(), dpi);
  return {client.width, client.height};
}

void LookDialog::OnDpiChanged() {
  if (!panel_.alive()) return;  // still being made: laid out once its controls are
  LayOut();
  PaintBackground();
  // The veils drawn again at the pane's new size.
  if (showing_) pane_.Show(look_);
}

void LookDialog::Change(std::size_t row, int position) {
  const common::LookField& field = common::kLookFields[row];
  look_ = WithLookValue(look_, field, position);
  rows_[row].value.SetText(LookValueText(field, LookValue(look_, field), context_.texts.language()));
  panel_.Refresh();
  // At once: the pane shows the new look from its first frame.
  pane_.Show(look_);
}

void LookDialog::OnResize() { PaintBackground(); }

void LookDialog::PaintBackground() {
  PaintBands(*this, DialogBands(ScaleHeight()));
  if (!panel_.alive()) return;
  PaintBands(panel_, PanelBands(panel_.ScaleHeight()));
  // The sliders stand on the panel's picture, which has changed beneath them.
  for (SettingRow& row : rows_) {
    if (row.bar.hwnd()) InvalidateRect(row.bar.hwnd(), nullptr, TRUE);
  }
}

void LookDialog::OnUnload() {
  showing_ = false;
  pane_.Stop();
  ZoomCloseToCursor(zoom_, reinterpret_cast<std::uintptr_t>(hwnd()), savedCursor_);
}

}  // namespace tobrelle::dialog
