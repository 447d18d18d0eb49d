#include "shell/dialog/win32/look_dialog.h"

#include <cstdint>

#include "shell/dialog/core/background_bands.h"
#include "shell/dialog/core/dialog_placement.h"
#include "shell/dialog/settings_dialog_resources.h"
#include "shell/dialog/win32/dialog_face.h"
#include "shell/texts/core/shell_text_ids.h"
#include "shell/toolkit/win32/screen.h"
#include "visual/host/core/instance_seed.h"
#include "visual/host/win32/seed_sources.h"

namespace tobrelle::dialog {
namespace {

// Design pixels of 15 twips, as the settings dialog is laid out. The rows of settings stand on the left
// of the panel, the pane on its right, the buttons where the settings dialog has its own.
constexpr int kRowTop = 16;
constexpr int kRowStep = 36;
constexpr int kNameX = 12;
constexpr int kNameWidth = 78;
constexpr int kBarX = 92;
constexpr int kBarWidth = 132;
constexpr int kBarHeight = 28;
constexpr int kValueX = 228;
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

void LookPreviewPane::Show(const visual::LookSettings& look) {
  live_.Stop();
  // On a hidden canvas of its own, whose frames are copied into the pane: that shows on every window
  // system, and the pane is small.
  content_ = live_.Start(hwnd(), shell::PreviewDrawable::HiddenCanvas, {}, look, seed_);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT LookPreviewPane::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Before the first frame the class's black background shows.
  if (message == WM_PAINT && content_ == shell::PreviewContent::LiveVeils && live_.PaintWindow()) return 0;
  // The rendering goes while its canvas, a child of the pane, still exists.
  if (message == WM_DESTROY) live_.Stop();
  return Window::HandleMessage(message, wParam, lParam);
}

LookDialog::LookDialog(LookDialogContext context)
    : context_(context), look_(visual::WithinRanges(context.look)),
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
  for (toolkit::Command* button : {&cmdSet_, &cmdCan_}) button->Initialize();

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
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LookControl& control = kLookControls[i];
    SettingRow& row = rows_[i];
    const int top = kRowTop + static_cast<int>(i) * kRowStep;
    const std::wstring name = texts.Get(control.nameText);
    SetUpLabel(row.name, name, font, x(kNameX), y(top + 7), x(kNameWidth), y(13));
    row.name.SetShowsAccessKeys(true);
    panel_.Add(row.name);
    if (!row.nameReader.Create(panel_, row.name, toolkit::LabelAccessKey::LeadsToNextControl)) return false;
    if (!row.bar.Create(panel_.hwnd(), x(kBarX), y(top), x(kBarWidth), y(kBarHeight), name, control.range.low,
                        control.range.high)) {
      return false;
    }
    const int value = LookValue(look_, control.setting);
    row.bar.SetPosition(value);
    row.bar.onChange = [this, i](int position) { Change(i, position); };
    row.bar.valueText = [setting = control.setting](int position) { return LookValueText(setting, position); };
    SetUpLabel(row.value, LookValueText(control.setting, value), font, x(kValueX), y(top + 7), x(kValueWidth),
               y(13));
    panel_.Add(row.value);
  }
  if (!pane_.Create(panel_.hwnd(), x(kPaneX), y(kPaneY), x(kPaneWidth), y(kPaneHeight))) return false;

  if (!cmdSet_.Create(hwnd(), x(320), y(200), x(73), y(25), ButtonLayout(texts.Get(IDS_SET), font), font)) return false;
  if (!cmdCan_.Create(hwnd(), x(396), y(200), x(69), y(25), ButtonLayout(texts.Get(IDS_CANCEL), font), font)) {
    return false;
  }
  cmdSet_.onClick = [this] {
    kept_ = true;
    Unload();
  };
  cmdCan_.onClick = [this] { Unload(); };
  // Enter keeps the choice, Escape drops it, as the settings dialog's own buttons do.
  SetDefaultButton(cmdSet_.hwnd());
  SetCancelButton(cmdCan_.hwnd());
  return true;
}

void LookDialog::Change(std::size_t row, int position) {
  const LookSetting setting = kLookControls[row].setting;
  look_ = WithLookValue(look_, setting, position);
  rows_[row].value.SetText(LookValueText(setting, LookValue(look_, setting)));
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
