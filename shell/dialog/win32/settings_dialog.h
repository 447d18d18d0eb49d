#pragma once
// The settings dialog `Tesvarin_P`, caption "<Tobrelle>": chooses the background music (none, the audio
// CD with a track to repeat, or one MP3 or WAV file) and saves the choice into the settings file. It
// works on the shell's MusicSettings directly: a choice changes it at once, Set writes it (and, where it
// could be written nowhere, says so and stays open), Cancel and the close box write nothing. Its
// "映像…" button opens the look dialog (look_dialog.h), whose choice Set writes along with the music. What
// the choices do is decided in settings_dialog_rules.h; this window lays out the controls and carries those
// decisions onto them.
//
//   SettingsDialog dialog({settings, places, folders, look, texts});
//   if (dialog.Load()) dialog.ShowModal();

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "common/look/look_settings.h"
#include "common/program_names.h"
#include "common/settings/core/settings_places.h"
#include "shell/dialog/core/settings_dialog_rules.h"
#include "shell/dialog/win32/win32_cursor_zoom.h"
#include "shell/settings/core/music_settings.h"
#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/win32/accessible_label.h"
#include "shell/toolkit/win32/choice_group.h"
#include "shell/toolkit/win32/combo_box.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"
#include "shell/toolkit/win32/tool_tip.h"

namespace tobrelle::dialog {

inline constexpr wchar_t kSettingsDialogClass[] = TOBRELLE_WIDE(TOBRELLE_SETTINGS_DIALOG_CLASS);
inline constexpr wchar_t kSettingsDialogCaption[] = TOBRELLE_WIDE(TOBRELLE_SETTINGS_DIALOG_CAPTION);

struct SettingsDialogContext {
  shell::MusicSettings& settings;
  common::SettingsPlaces places;
  common::SettingsFolders& folders;
  // The look the shell's settings file holds; the look dialog changes it, Set writes it with the music.
  common::LookSettings look;
  // Captions, labels and the chooser's texts, in the user's language; every label and button is in that
  // language's font at the dialog's DPI (texts::DialogFontOnThisSystem).
  const texts::ShellTexts& texts;
};

class SettingsDialog : public toolkit::Form {
 public:
  explicit SettingsDialog(SettingsDialogContext context);

  // Creates the dialog and its controls and runs the load step; the dialog is not shown yet.
  bool Load();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnResize() override;
  void OnUnload() override;
  void OnDpiChanged() override;
  SIZE ClientSizeAt(int dpi) const override;

 private:
  enum class Pointer { Default, Hourglass };

  bool CreateControls();
  // Every control in its place at the dialog's DPI, in the font and with the marks made for it.
  void LayOut();
  void PrepareCommandButtons();
  void ShowChoice(const ChoiceView& view);
  void PaintBackground();
  void SetApplicationPointer(Pointer pointer);

  void ChooseFile();
  void ChooseLook();
  void SaveAndClose();
  void SayNotSaved(const std::vector<std::string>& tried);
  void OpenOtherWorks();

  SettingsDialogContext context_;
  Win32ZoomPlatform zoom_;
  SavedCursorPoint savedCursor_;  // the pointer's position when the dialog loaded, for both zooms
  Pointer pointer_ = Pointer::Default;

  toolkit::Panel musicPanel_;                // holds the music choice; the buttons stand below it
  toolkit::RectangleOutline headingFrame_;   // the black frame around the heading
  toolkit::Label heading_;                   // the heading over the three choices
  toolkit::Label repeatLabel_;               // after the track list
  std::array<toolkit::Picture, kChoiceCount> choiceMarks_;  // indexed by source
  std::array<toolkit::Label, kChoiceCount> choiceLabels_;   // indexed by source
  toolkit::ChoiceGroup choices_;             // the marks and labels above, for the keyboard and screen readers
  toolkit::ComboBox repeatTrackList_;        // the CD track to repeat
  toolkit::Label musicFilePath_;             // the chosen music file's path
  toolkit::AccessibleLabel musicFilePathReader_;
  toolkit::ToolTip musicFilePathTip_;        // the whole path, under the pointer
  toolkit::Command chooseFileButton_;        // "...": the file chooser
  toolkit::Command otherWorksButton_, lookButton_, setButton_, cancelButton_;
  std::array<toolkit::Picture, 2> markSources_;  // the unselected and the selected mark, never seen
  std::array<toolkit::Bitmap, 2> markBitmaps_;   // what markSources_ show
};

}  // namespace tobrelle::dialog
