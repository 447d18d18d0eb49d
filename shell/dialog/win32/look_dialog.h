#pragma once
// The look dialog, opened by "<Tobrelle>"'s "映像…" button: a track bar for each setting of the look with
// its value beside it, and the veils drawn live in that look in a pane of their own (the preview's engine,
// at 30 frames a second), set up afresh at each change. Set keeps the choice for the settings dialog to
// write; Cancel and the close box drop it. The same face as the settings dialog: background bands, the
// panel, skinned buttons, the zoom out of and back into the pointer.
//
//   LookDialog dialog({look, texts});
//   if (dialog.Load()) dialog.ShowModal();
//   if (dialog.kept()) look = dialog.look();

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "common/look/look_fields.h"
#include "shell/dialog/core/look_dialog_layout.h"
#include "shell/dialog/core/look_dialog_rules.h"
#include "shell/dialog/win32/win32_cursor_zoom.h"
#include "shell/preview/core/frame_alarm.h"
#include "shell/preview/win32/live_veils.h"
#include "shell/preview/win32/window_timer_alarm.h"
#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/win32/accessible_label.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"
#include "shell/toolkit/win32/track_bar.h"

namespace tobrelle::dialog {

inline constexpr wchar_t kLookDialogClass[] = L"Tesvarin_L";

struct LookDialogContext {
  common::LookSettings look;       // the look to start from
  const texts::ShellTexts& texts;  // in the user's language; the font is the language's at the dialog's DPI
};

// The pane the veils are drawn in: the live veils' window, which paints their last frame.
class LookPreviewPane final : public toolkit::Window {
 public:
  // `alarm`: the dialog's, which calls OnFrameDue when it goes off.
  explicit LookPreviewPane(preview::FrameAlarm& alarm) : live_(alarm) {}

  bool Create(HWND parent, int x, int y, int width, int height);
  // Sets the veils up afresh in the look: the same veils in every look.
  void Show(const common::LookSettings& look);
  // A frame when one is due.
  void OnFrameDue() { live_.OnFrameDue(); }
  void Stop() { live_.Stop(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  preview::LiveVeils live_;
  preview::PreviewContent content_ = preview::PreviewContent::Still;
  std::uint32_t seed_ = 0;  // of the veils drawn in every look, taken as the pane is made
};

class LookDialog : public toolkit::Form {
 public:
  explicit LookDialog(LookDialogContext context);

  // Creates the dialog and its controls; the dialog is not shown yet.
  bool Load();
  // After the dialog has gone: whether Set closed it, and the look chosen.
  bool kept() const { return kept_; }
  const common::LookSettings& look() const { return look_; }
  // Where its controls stand now, at its DPI: for tests and diagnostics.
  const LookDialogLayout& layout() const { return layout_; }

 protected:
  void OnResize() override;
  void OnUnload() override;
  void OnDpiChanged() override;
  SIZE ClientSizeAt(int dpi) const override;

 private:
  struct SettingRow {
    toolkit::Label name;
    toolkit::AccessibleLabel nameReader;  // carries the bar's access key
    toolkit::TrackBar bar;
    toolkit::Label value;
  };

  bool CreateControls();
  // Every control in its place at the dialog's DPI, from its texts measured in the font at that DPI.
  void LayOut();
  LookTextSizes MeasureTexts();
  void Change(std::size_t row, int position);
  void PaintBackground();

  LookDialogContext context_;
  common::LookSettings look_;
  bool kept_ = false;
  bool showing_ = false;
  LookDialogLayout layout_;  // the pane draws the veils (from the load to the unload)
  Win32ZoomPlatform zoom_;
  SavedCursorPoint savedCursor_;

  toolkit::Panel panel_;
  std::array<SettingRow, common::kLookFieldCount> rows_;  // one for each row of the look's table
  // Wakes the pane's veils when their next frame is due; before the pane, which holds it.
  preview::WindowTimerAlarm frameAlarm_;
  LookPreviewPane pane_;
  toolkit::Command setButton_, cancelButton_;
};

}  // namespace tobrelle::dialog
