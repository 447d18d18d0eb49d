#pragma once
// The settings dialog `Tesvarin_P`, caption "<Tobrelle>": chooses the background music (none, the audio
// CD with a track to repeat, or one MP3 or WAV file) and saves the choice into the settings file. It
// works on the shell's MusicSettings directly: a choice changes it at once, Set writes it (and, where it
// could be written nowhere, says so and stays open), Cancel and the close box write nothing. Its
// "映像…" button opens the look dialog (look_dialog.h), whose choice Set writes along with the music. What the choices do is decided in settings_dialog_rules.h; this window lays
// out the controls and carries those decisions onto them.
//
//   SettingsDialog dialog({settings, places, profile, folders, look, texts,
//                          texts::DialogFontOnThisSystem(texts.language())});
//   if (dialog.Load()) dialog.ShowModal();

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "common/program_names.h"
#include "shell/dialog/core/settings_dialog_rules.h"
#include "shell/dialog/win32/win32_cursor_zoom.h"
#include "shell/settings/core/music_settings.h"
#include "common/settings/core/private_profile.h"
#include "common/settings/core/settings_places.h"
#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/win32/accessible_label.h"
#include "shell/toolkit/win32/choice_group.h"
#include "shell/toolkit/win32/combo_box.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"
#include "common/look/look_settings.h"

namespace tobrelle::dialog {

inline constexpr wchar_t kSettingsDialogClass[] = TOBRELLE_WIDE(TOBRELLE_SETTINGS_DIALOG_CLASS);
inline constexpr wchar_t kSettingsDialogCaption[] = TOBRELLE_WIDE(TOBRELLE_SETTINGS_DIALOG_CAPTION);

struct SettingsDialogContext {
  shell::MusicSettings& settings;
  common::SettingsPlaces places;
  common::PrivateProfile& profile;
  common::SettingsFolders& folders;
  // The look the shell's settings file holds; the look dialog changes it, Set writes it with the music.
  common::LookSettings look;
  const texts::ShellTexts& texts;        // captions, labels and the chooser's texts, in the user's language
  toolkit::FontSpec font;                // of every label and button (texts::DialogFontOnThisSystem)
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

 private:
  enum class Pointer { Default, Hourglass };

  bool CreateControls();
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

  toolkit::Panel picC0_;
  toolkit::RectangleOutline shape3_;
  toolkit::Label lblHeading_;      // the heading over the three choices
  toolkit::Label lblRepeat_;       // after the track list
  std::array<toolkit::Picture, kChoiceCount> imgBgm_;
  std::array<toolkit::Label, kChoiceCount> lblBgm_;
  toolkit::ChoiceGroup choices_;   // the marks and labels above, for the keyboard and screen readers
  toolkit::ComboBox bgmRepeat_;
  toolkit::Label lblFname_;
  toolkit::AccessibleLabel fnameReader_;
  toolkit::Command cmdBgm_, cmdEtc_, cmdLook_, cmdSet_, cmdCan_;
  std::array<toolkit::Picture, 2> imgRa_;  // the unselected and the selected mark, never seen
  std::array<toolkit::Bitmap, 2> marks_;
};

}  // namespace tobrelle::dialog
