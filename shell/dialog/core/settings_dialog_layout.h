#pragma once
// Where the settings dialog's controls stand, as rows of design pixels (dialog_layout.h), and the same
// places in the pixels of a DPI. Every control keeps its place and size in twips, so the dialog's font,
// sized in points, fits it at any DPI. A label sized to its text starts at its row's width and takes its
// text's width in the face used. The mark pictures' holders stand outside the client area, which is as
// large as the panel and the buttons with the margin around them.

#include <array>

#include "shell/dialog/core/dialog_layout.h"
#include "shell/dialog/core/settings_dialog_rules.h"

namespace tobrelle::dialog {

enum class SettingsControl {
  HeadingFrame,      // the black frame around the heading
  Heading,           // "BGM", centred in its frame
  CdMark,            // each choice's mark and label, from the top: the audio CD,
  CdLabel,
  RepeatList,        // the track to repeat, beside the audio CD
  RepeatLabel,
  NoMusicMark,       // no music,
  NoMusicLabel,
  FileMark,          // and the music file
  FileLabel,
  FileButton,        // "...": the file chooser
  FilePath,          // the chosen file's path, in a thin border
  LookButton,        // 映像…, then the other buttons in a row under the panel
  OtherWorksButton,
  SetButton,
  CancelButton,
  UnselectedMarkSource,  // the two mark pictures, held outside the client area and never seen
  SelectedMarkSource,
};
inline constexpr int kSettingsControlCount = static_cast<int>(SettingsControl::SelectedMarkSource) + 1;

// What a control's place is measured from: the panel's top left corner, or the form's client area's.
enum class PlacedIn { Panel, Form };

struct SettingsControlRow {
  SettingsControl control;
  PlacedIn in;
  DesignPlace place;
};

// In the order of SettingsControl.
inline constexpr SettingsControlRow kSettingsControlRows[kSettingsControlCount] = {
    {SettingsControl::HeadingFrame, PlacedIn::Panel, {20, 20, 113, 21}},
    {SettingsControl::Heading, PlacedIn::Panel, {20, 24, 111, 13}},
    {SettingsControl::CdMark, PlacedIn::Panel, {20, 56, 13, 13}},
    {SettingsControl::CdLabel, PlacedIn::Panel, {36, 56, 43, 13}},
    {SettingsControl::RepeatList, PlacedIn::Panel, {92, 52, 41, 20}},
    {SettingsControl::RepeatLabel, PlacedIn::Panel, {136, 56, 66, 13}},
    {SettingsControl::NoMusicMark, PlacedIn::Panel, {20, 76, 13, 13}},
    {SettingsControl::NoMusicLabel, PlacedIn::Panel, {36, 76, 23, 13}},
    {SettingsControl::FileMark, PlacedIn::Panel, {20, 96, 13, 13}},
    {SettingsControl::FileLabel, PlacedIn::Panel, {36, 96, 60, 13}},
    {SettingsControl::FileButton, PlacedIn::Panel, {36, 116, 29, 21}},
    {SettingsControl::FilePath, PlacedIn::Panel, {68, 116, 357, 33}},
    {SettingsControl::LookButton, PlacedIn::Form, {12, 200, 85, 25}},
    {SettingsControl::OtherWorksButton, PlacedIn::Form, {192, 200, 125, 25}},
    {SettingsControl::SetButton, PlacedIn::Form, kSetButtonPlace},
    {SettingsControl::CancelButton, PlacedIn::Form, kCancelButtonPlace},
    {SettingsControl::UnselectedMarkSource, PlacedIn::Form, {536, 20, 12, 12}},
    {SettingsControl::SelectedMarkSource, PlacedIn::Form, {536, 40, 12, 12}},
};

// The mark and the label that choose a source (indexed by source: no music, the audio CD, the music file).
struct ChoiceControls {
  SettingsControl mark;
  SettingsControl label;
};
inline constexpr ChoiceControls kChoiceControls[kChoiceCount] = {
    {SettingsControl::NoMusicMark, SettingsControl::NoMusicLabel},
    {SettingsControl::CdMark, SettingsControl::CdLabel},
    {SettingsControl::FileMark, SettingsControl::FileLabel},
};

// The mark pictures are this many design pixels across, and made that size in the pixels of each DPI.
inline constexpr int kMarkPictureSize = 12;

struct SettingsDialogLayout {
  std::array<PixelBox, kSettingsControlCount> boxes;  // each in what its row places it in
  PixelBox panel;                                     // in the form's client area
  PixelSize client;  // the panel and the buttons, with the margin right of and below them

  const PixelBox& operator[](SettingsControl control) const { return boxes[static_cast<int>(control)]; }
};

SettingsDialogLayout SettingsDialogLayoutAt(int dpi);

}  // namespace tobrelle::dialog
