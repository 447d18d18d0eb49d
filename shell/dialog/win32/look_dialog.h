#pragma once
// The look dialog, opened by "<Tobrelle>"'s "映像…" button: a track bar for each setting of the look with
// its value beside it, and the veils drawn live in that look in a pane of their own (the preview's engine,
// at 30 frames a second), set up afresh at each change. Set keeps the choice for the settings dialog to
// write; Cancel and the close box drop it. The same face as the settings dialog: background bands, the
// panel, skinned buttons, the zoom out of and back into the pointer.
//
//   LookDialog dialog({look, texts, font});
//   if (dialog.Load()) dialog.ShowModal();
//   if (dialog.kept()) look = dialog.look();

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

#include "shell/dialog/core/look_dialog_rules.h"
#include "shell/dialog/win32/win32_cursor_zoom.h"
#include "shell/preview/win32/live_veils.h"
#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/win32/accessible_label.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"
#include "shell/toolkit/win32/track_bar.h"
#include "common/look/look_fields.h"

namespace tobrelle::dialog {

inline constexpr wchar_t kLookDialogClass[] = L"Tesvarin_L";

struct LookDialogContext {
  common::LookSettings look;       // the look to start from
  const texts::ShellTexts& texts;  // in the user's language
  toolkit::FontSpec font;          // the settings dialog's
};

// The pane the veils are drawn in: the live veils' window, which paints their last frame.
class LookPreviewPane final : public toolkit::Window {
 public:
  bool Create(HWND parent, int x, int y, int width, int height);
  // Sets the veils up afresh in the look: the same veils in every look.
  void Show(const common::LookSettings& look);
  // A frame when one is due.
  void Tick() { live_.OnFrameTimer(); }
  void Stop() { live_.Stop(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  shell::LiveVeils live_;
  shell::PreviewContent content_ = shell::PreviewContent::Still;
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

 protected:
  void OnResize() override;
  void OnUnload() override;

 private:
  struct SettingRow {
    toolkit::Label name;
    toolkit::AccessibleLabel nameReader;  // carries the bar's access key
    toolkit::TrackBar bar;
    toolkit::Label value;
  };

  bool CreateControls();
  void Change(std::size_t row, int position);
  void PaintBackground();

  LookDialogContext context_;
  common::LookSettings look_;
  bool kept_ = false;
  Win32ZoomPlatform zoom_;
  SavedCursorPoint savedCursor_;

  toolkit::Panel panel_;
  std::array<SettingRow, common::kLookFieldCount> rows_;  // one for each row of the look's table
  LookPreviewPane pane_;
  // Asks the pane for a frame several times a frame: its pacer keeps 30 a second.
  toolkit::WindowTimer frameTicks_;
  toolkit::Command cmdSet_, cmdCan_;
};

}  // namespace tobrelle::dialog
