/*
 * Turns a row count, a DPI and measured text sizes into the look dialog's boxes. Heights are
 * settled in design pixels first: the row count gives the step, the step gives the panel's height,
 * and growth of the panel moves the buttons down. Widths are settled in pixels, because the texts
 * arrive already measured at the DPI.
 */
#include "shell/dialog/core/look_dialog_layout.h"

#include <algorithm>

namespace tobrelle::dialog {
namespace {

// The room the panel of the settings dialog leaves the rows' steps: the height beneath the first slider.
constexpr int kStepRoom = kPanelPlace.height - kLookRowsTop - kLookRowsBottomMargin - kLookSliderHeight;

// The panel grows by what its rows need, and the buttons stand lower by as much.
struct PanelAndButtons {
  PixelBox panel, setButton, cancelButton;
};

// Shared by the client size and the full layout, so both see the same grown panel. The growth is
// added before scaling and is never negative.
PanelAndButtons PanelAndButtonsAt(std::size_t rows, int dpi) {
  const int grown = LookPanelHeight(rows) - kPanelPlace.height;
  return {Scaled({kPanelPlace.x, kPanelPlace.y, kPanelPlace.width, kPanelPlace.height + grown}, dpi),
          Scaled({kSetButtonPlace.x, kSetButtonPlace.y + grown, kSetButtonPlace.width, kSetButtonPlace.height}, dpi),
          Scaled({kCancelButtonPlace.x, kCancelButtonPlace.y + grown, kCancelButtonPlace.width,
                  kCancelButtonPlace.height},
                 dpi)};
}

}  // namespace

int LookRowStep(std::size_t rows) {
  // Fewer than two rows have no gap to divide, so this also keeps the divisor below from being
  // zero.
  if (rows < 2) return kLookRowStepMost;
  return std::clamp(kStepRoom / static_cast<int>(rows - 1), kLookSliderHeight, kLookRowStepMost);
}

int LookPanelHeight(std::size_t rows) {
  // The guard matters because rows is unsigned, and 0 - 1 would wrap. At the smallest step, 12
  // rows need 16 + 11 * 28 + 28 + 8 = 360.
  const int used = kLookRowsTop + static_cast<int>(rows > 0 ? rows - 1 : 0) * LookRowStep(rows) + kLookSliderHeight +
                   kLookRowsBottomMargin;
  return std::max(kPanelPlace.height, used);
}

PixelSize LookDialogClientSize(std::size_t rows, int dpi) {
  const PanelAndButtons placed = PanelAndButtonsAt(rows, dpi);
  return ClientSizeAround({placed.panel, placed.setButton, placed.cancelButton}, dpi);
}

LookDialogLayout LookDialogLayoutAt(int dpi, const LookTextSizes& sizes) {
  auto px = [dpi](int design) { return DesignToPixels(design, dpi); };
  const std::size_t count = sizes.nameWidths.size();
  const PanelAndButtons placed = PanelAndButtonsAt(count, dpi);

  LookDialogLayout layout;
  layout.panel = placed.panel;
  layout.pane = Scaled(kLookPanePlace, dpi);
  layout.setButton = placed.setButton;
  layout.cancelButton = placed.cancelButton;
  layout.client = LookDialogClientSize(count, dpi);

  const int widestName = count > 0 ? *std::max_element(sizes.nameWidths.begin(), sizes.nameWidths.end()) : 0;
  const int nameX = px(kLookNameX);
  const int nameWidth = std::max(px(kLookNameWidthLeast), widestName);
  const int sliderX = nameX + nameWidth + px(kLookNameGap);
  const int valueWidth = std::max(px(kLookValueWidthLeast), sizes.valueWidth);
  const int valueXMost = layout.pane.x - px(kLookValueGap) - valueWidth;
  // At 96 DPI with values up to 40 wide, a 78 wide name puts the slider at 92 and the value at
  // 228. A 150 wide name moves the value to its limit of 232 and leaves the slider exactly 64; at
  // 151 it gets 63 and fits turns false.
  const int valueX = std::max(px(kLookValueX), std::min(sliderX + px(kLookSliderWidthLeast) + px(kLookValueGap), valueXMost));
  const int sliderWidth = valueX - px(kLookValueGap) - sliderX;
  layout.fits = sliderWidth >= px(kLookSliderWidthLeast) && valueX + valueWidth <= layout.pane.x - px(kLookValueGap);

  const int sliderHeight = px(kLookSliderHeight);
  const int textHeight = sizes.textHeight;
  for (std::size_t i = 0; i < count; ++i) {
    // Scaled from the whole design offset, so rounding does not add up from row to row.
    const int top = px(kLookRowsTop + static_cast<int>(i) * LookRowStep(count));
    // The name and the value centred on the slider, a line of the font high.
    const int textTop = top + (sliderHeight - textHeight) / 2;
    layout.rows.push_back({{nameX, textTop, nameWidth, textHeight},
                           {sliderX, top, sliderWidth, sliderHeight},
                           {valueX, textTop, valueWidth, textHeight}});
  }
  return layout;
}

}  // namespace tobrelle::dialog
