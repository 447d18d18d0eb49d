/*
 * Scales the table of design places to a DPI and derives the client area from the results, after
 * checking at compile time that the table can be indexed by control.
 */
#include "shell/dialog/core/settings_dialog_layout.h"

namespace tobrelle::dialog {
namespace {

// The layout's operator[] and the table both rely on the enum value being the index.
constexpr bool RowsInTheirOrder() {
  for (int i = 0; i < kSettingsControlCount; ++i) {
    if (static_cast<int>(kSettingsControlRows[i].control) != i) return false;
  }
  return true;
}
static_assert(RowsInTheirOrder(), "a row for every control, in the order of SettingsControl");

}  // namespace

SettingsDialogLayout SettingsDialogLayoutAt(int dpi) {
  SettingsDialogLayout layout;
  for (const SettingsControlRow& row : kSettingsControlRows) {
    layout.boxes[static_cast<int>(row.control)] = Scaled(row.place, dpi);
  }
  layout.panel = Scaled(kPanelPlace, dpi);
  // The mark sources are left out, as they would widen the client area.
  layout.client = ClientSizeAround({layout.panel, layout[SettingsControl::LookButton],
                                    layout[SettingsControl::OtherWorksButton], layout[SettingsControl::SetButton],
                                    layout[SettingsControl::CancelButton]},
                                   dpi);
  return layout;
}

}  // namespace tobrelle::dialog
