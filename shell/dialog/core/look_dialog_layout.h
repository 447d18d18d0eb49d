#pragma once
// Where the look dialog's controls stand at a DPI, in that DPI's pixels: a row for each field of the look's
// table, however many there are, its name as wide as it measures in the dialog's font at that DPI, so that
// no name is covered by its slider or clipped by its own box in either language.
//
// Everything else is placed in design pixels of 15 twips (dialog_layout.h), scaled to the DPI: the rows
// stand one under another from kLookRowsTop, as far apart as kLookRowStepMost or, for more rows, as the
// panel leaves room for, never closer than a slider is high; rows that still do not fit make the panel,
// and the dialog's client area with it, taller, the buttons standing below it. The pane the veils are drawn in stands at
// the panel's top right.

#include <cstddef>
#include <vector>

#include "shell/dialog/core/dialog_layout.h"

namespace tobrelle::dialog {

inline constexpr int kLookRowsTop = 16;
inline constexpr int kLookRowsBottomMargin = 8;
inline constexpr int kLookRowStepMost = 36;
inline constexpr int kLookSliderHeight = 28;
// The name column: at kLookNameX, never narrower than kLookNameWidthLeast (so that names that fit it leave
// the slider in one place, whatever their widths); the slider kLookNameGap after it; the value at kLookValueX, kLookValueWidthLeast wide at least,
// moved right up to the pane where a wide name leaves the slider less than kLookSliderWidthLeast.
inline constexpr int kLookNameX = 12;
inline constexpr int kLookNameWidthLeast = 78;
inline constexpr int kLookNameGap = 2;
inline constexpr int kLookValueX = 228;
inline constexpr int kLookValueGap = 4;
inline constexpr int kLookValueWidthLeast = 40;
inline constexpr int kLookSliderWidthLeast = 64;
inline constexpr DesignPlace kLookPanePlace{276, 22, 164, 123};

// The rows' distance apart and the panel's height for `rows` rows, in design pixels.
int LookRowStep(std::size_t rows);
int LookPanelHeight(std::size_t rows);
// The dialog's client area at `dpi` for `rows` rows: the panel and the buttons with the margin around them.
PixelSize LookDialogClientSize(std::size_t rows, int dpi);

// What the dialog measured in its font at the DPI, in pixels: each row's name as it is drawn (its access
// mark left out), the widest value any row shows, and the height of a line.
struct LookTextSizes {
  std::vector<int> nameWidths;
  int valueWidth = 0;
  int textHeight = 0;
};

struct LookRowBoxes {
  PixelBox name;    // in the panel, as the others of the row
  PixelBox slider;
  PixelBox value;
};

struct LookDialogLayout {
  std::vector<LookRowBoxes> rows;  // one for each measured name, in order
  PixelBox panel;                  // in the form's client area
  PixelBox pane;                   // in the panel
  PixelBox setButton;              // in the form's client area
  PixelBox cancelButton;
  PixelSize client;                // LookDialogClientSize
  // Every slider is kLookSliderWidthLeast wide at least and every value stands left of the pane: false for
  // names too wide for the dialog.
  bool fits = false;
};

LookDialogLayout LookDialogLayoutAt(int dpi, const LookTextSizes& sizes);

}  // namespace tobrelle::dialog
