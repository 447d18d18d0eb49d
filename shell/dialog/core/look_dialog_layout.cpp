#include "shell/dialog/core/look_dialog_layout.h"

#include <algorithm>

#include "shell/dialog/core/dialog_placement.h"

namespace tobrelle::dialog {
namespace {

// The room the panel of the settings dialog leaves the rows' steps: the height beneath the first slider.
constexpr int kStepRoom = kPanelPlace.height - kLookRowsTop - kLookRowsBottomMargin - kLookSliderHeight;

}  // namespace

int LookRowStep(std::size_t rows) {
  if (rows < 2) return kLookRowStepMost;
  return std::clamp(kStepRoom / static_cast<int>(rows - 1), kLookSliderHeight, kLookRowStepMost);
}

int LookPanelHeight(std::size_t rows) {
  const int used = kLookRowsTop + static_cast<int>(rows > 0 ? rows - 1 : 0) * LookRowStep(rows) + kLookSliderHeight +
                   kLookRowsBottomMargin;
  return std::max(kPanelPlace.height, used);
}

int LookDialogHeightTwips(std::size_t rows) {
  return kDialogHeightTwips + (LookPanelHeight(rows) - kPanelPlace.height) * 15;
}

LookDialogLayout LookDialogLayoutAt(int dpi, const LookTextSizes& sizes) {
  auto px = [dpi](int design) { return DesignToPixels(design, dpi); };
  const std::size_t count = sizes.nameWidths.size();
  const int grown = LookPanelHeight(count) - kPanelPlace.height;

  LookDialogLayout layout;
  layout.panel = Scaled({kPanelPlace.x, kPanelPlace.y, kPanelPlace.width, kPanelPlace.height + grown}, dpi);
  layout.pane = Scaled(kLookPanePlace, dpi);
  layout.setButton = Scaled({kSetButtonPlace.x, kSetButtonPlace.y + grown, kSetButtonPlace.width,
                             kSetButtonPlace.height}, dpi);
  layout.cancelButton = Scaled({kCancelButtonPlace.x, kCancelButtonPlace.y + grown, kCancelButtonPlace.width,
                                kCancelButtonPlace.height}, dpi);

  const int widestName = count > 0 ? *std::max_element(sizes.nameWidths.begin(), sizes.nameWidths.end()) : 0;
  const int nameX = px(kLookNameX);
  const int nameWidth = std::max(px(kLookNameWidthLeast), widestName);
  const int sliderX = nameX + nameWidth + px(kLookNameGap);
  const int valueWidth = std::max(px(kLookValueWidthLeast), sizes.valueWidth);
  const int valueXMost = layout.pane.x - px(kLookValueGap) - valueWidth;
  const int valueX = std::max(px(kLookValueX), std::min(sliderX + px(kLookSliderWidthLeast) + px(kLookValueGap), valueXMost));
  const int sliderWidth = valueX - px(kLookValueGap) - sliderX;
  layout.fits = sliderWidth >= px(kLookSliderWidthLeast) && valueX + valueWidth <= layout.pane.x - px(kLookValueGap);

  const int sliderHeight = px(kLookSliderHeight);
  const int textHeight = sizes.textHeight;
  for (std::size_t i = 0; i < count; ++i) {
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
