#include "shell/dialog/win32/look_dialog.h"

#include <algorithm>
#include <cstdint>

#include "shell/dialog/core/background_bands.h"
#include "shell/dialog/core/dialog_placement.h"
#include "shell/dialog/settings_dialog_resources.h"
#include "shell/dialog/win32/dialog_face.h"
#include "shell/texts/core/shell_text_ids.h"
#include "shell/toolkit/core/twips.h"
#include "shell/toolkit/win32/screen.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/win32/seed_sources.h"

namespace tobrelle::dialog {
namespace {

// Design pixels of 15 twips, as the settings dialog is laid out. The rows of settings stand on the left
// of the panel, one under another as their count places them (look_dialog_rules.h), the pane on its
// right, the buttons where the settings dialog has its own.
constexpr int kValueWidth = 40;
constexpr int kPaneX = 276;
constexpr int kPaneY = 22;
constexpr int kPaneWidth = 164;
constexpr int kPaneHeight = 123;

}  // namespace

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
  if (!Create(style, 0, 0, kDialogWidthTwips, kDialogHeightTwips)) return false;
  GiveShellIcon(*this);
  if (!CreateControls()) return false;

  const PlacementTwips place =
      DialogPlacement(toolkit::ScreenWidthTwips(), toolkit::ScreenHeightTwips(), kDialogWidthTwips, kDialogHeightTwips);
  MoveTwips(place.left, place.top, kDialogWidthTwips, kDialogHeightTwips);
  for (toolkit::Command* button : {&setButton_, &cancelButton_}) button->Initialize();

  savedCursor_ = SaveCursorPoint(zoom_);
  ZoomOpenFromCursor(zoom_, reinterpret_cast<std::uintptr_t>(hwnd()), savedCursor_);
  PaintBackground();
  pane_.Show(look_);
  SetInitialFocus(rows_[0].bar.hwnd());
  return true;
}

bool LookDialog::CreateControls() {
  const DesignPixels at{twipsPerPixel()};
  auto x = [&](int designPixels) { return at.x(designPixels); };
  auto y = [&](int designPixels) { return at.y(designPixels); };
  if (!CreateDialogPanel(panel_, *this, at)) return false;

  const texts::ShellTexts& texts = context_.texts;
  const toolkit::FontSpec& font = context_.font;
  // The names measured in the dialog's font, in design pixels, give the name column its width.
  int widestName = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    toolkit::Label& name = rows_[i].name;
    SetUpLabel(name, std::wstring(LookLabel(common::kLookFields[i], texts.language())), font, 0, 0, 0, 0);
    name.SetShowsAccessKeys(true);
    name.AutoSize();
    const int twips = toolkit::PixelsToTwips(name.bounds().right - name.bounds().left, twipsPerPixel().x);
    widestName = std::max(widestName, (twips + 14) / 15);  // a part of a design pixel still needs it
  }
  const LookColumns columns = LookColumnsFor(widestName);

  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const common::LookField& field = common::kLookFields[i];
    SettingRow& row = rows_[i];
    const int top = LookRowTop(i, rows_.size());
    const int textTop = LookRowTextTop(i, rows_.size());
    const std::wstring& name = row.name.text();
    row.name.Move(x(kLookNameX), y(textTop), x(columns.nameWidth), y(kLookTextHeight));
    panel_.Add(row.name);
    if (!row.nameReader.Create(panel_, row.name, toolkit::LabelAccessKey::LeadsToNextControl)) return false;
    if (!row.bar.Create(panel_.hwnd(), x(columns.sliderX), y(top), x(columns.sliderWidth), y(kLookSliderHeight), name,
                        field.range.low, field.range.high)) {
      return false;
    }
    const int value = LookValue(look_, field);
    row.bar.SetPosition(value);
    row.bar.onChange = [this, i](int position) { Change(i, position); };
    const texts::TextLanguage language = texts.language();
    row.bar.valueText = [&field, language](int position) { return LookValueText(field, position, language); };
    SetUpLabel(row.value, LookValueText(field, value, language), font, x(kLookValueX), y(textTop), x(kValueWidth),
               y(kLookTextHeight));
    panel_.Add(row.value);
  }
  if (!pane_.Create(panel_.hwnd(), x(kPaneX), y(kPaneY), x(kPaneWidth), y(kPaneHeight))) return false;

  if (!CreateSetAndCancel(setButton_, cancelButton_, *this, at, texts, font)) return false;
  setButton_.onClick = [this] {
    kept_ = true;
    Unload();
  };
  cancelButton_.onClick = [this] { Unload(); };
  // Enter keeps the choice, Escape drops it, as the settings dialog's own buttons do.
  SetDefaultButton(setButton_.hwnd());
  SetCancelButton(cancelButton_.hwnd());
  return true;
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
  if (panel_.alive()) PaintBands(panel_, PanelBands(panel_.ScaleHeight()));
}

void LookDialog::OnUnload() {
  pane_.Stop();
  ZoomCloseToCursor(zoom_, reinterpret_cast<std::uintptr_t>(hwnd()), savedCursor_);
}

}  // namespace tobrelle::dialog
