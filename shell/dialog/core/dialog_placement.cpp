#include "shell/dialog/core/dialog_placement.h"

namespace tobrelle::dialog {

PlacementTwips DialogPlacement(int screenWidthTwips, int screenHeightTwips, int dialogWidthTwips,
                               int dialogHeightTwips) {
  // Integer division truncates towards zero, also when the screen is smaller than the dialog.
  return {(screenWidthTwips - dialogWidthTwips) / 2, (screenHeightTwips - dialogHeightTwips) / 3};
}

}  // namespace tobrelle::dialog
