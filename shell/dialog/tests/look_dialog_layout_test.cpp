#include "shell/dialog/core/look_dialog_layout.h"

#include <gtest/gtest.h>

#include <string>


namespace tobrelle::dialog {
namespace {

// The look's four names, measured by GetTextExtentPoint32 in the dialog's fonts under Wine 8
// (dialog-dpi-check prints them): ＭＳ Ｐゴシック 9.75 pt for Japanese, the message font for English; in the
// table's order (veils, trails, speed, glow), with the widest value any row shows and a line's height.
struct Measured {
  const char* language;
  int dpi;
  LookTextSizes sizes;
};
const Measured kMeasured[] = {
    {"Japanese", 96, {{77, 79, 40, 68}, 33, 14}},
    {"Japanese", 120, {{92, 97, 48, 83}, 42, 17}},
    {"Japanese", 144, {{116, 121, 62, 104}, 54, 22}},
    {"Japanese", 192, {{151, 158, 80, 136}, 68, 28}},
    {"English", 96, {{30, 36, 30, 24}, 30, 13}},
    {"English", 120, {{40, 48, 40, 32}, 40, 16}},
    {"English", 144, {{45, 54, 45, 36}, 45, 20}},
    {"English", 192, {{60, 72, 60, 48}, 60, 26}},
};

// What must hold of any layout: every name and value whole in its box and uncovered, every slider at least
// the least width, the rows one under another inside the panel, the pane to the right of the values and the
// buttons below the panel.
void ExpectReadable(const LookDialogLayout& layout, const LookTextSizes& sizes, int dpi, const std::string& what) {
  ASSERT_EQ(layout.rows.size(), sizes.nameWidths.size()) << what;
  EXPECT_TRUE(layout.fits) << what;
  for (std::size_t i = 0; i < layout.rows.size(); ++i) {
    const LookRowBoxes& row = layout.rows[i];
    const std::string at = what + ", row " + std::to_string(i);
    EXPECT_GE(row.name.width, sizes.nameWidths[i]) << at << ": the name is clipped";
    EXPECT_GE(row.name.height, sizes.textHeight) << at << ": the name is clipped below";
    EXPECT_LE(row.name.x + sizes.nameWidths[i], row.slider.x) << at << ": the slider covers the name";
    EXPECT_LE(row.slider.right(), row.value.x) << at << ": the slider covers the value";
    EXPECT_GE(row.value.width, sizes.valueWidth) << at << ": the value is clipped";
    EXPECT_LE(row.value.right(), layout.pane.x) << at << ": the pane covers the value";
    EXPECT_GE(row.slider.width, DesignToPixels(kLookSliderWidthLeast, dpi)) << at;
    EXPECT_GE(row.name.x, 0) << at;
    // The name and the value are centred on the slider.
    EXPECT_LE(std::abs((row.name.y + row.name.bottom()) - (row.slider.y + row.slider.bottom())), 1) << at;
    EXPECT_LE(row.slider.bottom(), layout.panel.height) << at << ": below the panel";
    if (i + 1 < layout.rows.size()) {
      EXPECT_LE(row.slider.bottom(), layout.rows[i + 1].slider.y) << at << ": covers the next row";
    }
  }
  EXPECT_LE(layout.pane.right(), layout.panel.width) << what;
  EXPECT_GE(layout.setButton.y, layout.panel.bottom()) << what;
  EXPECT_EQ(layout.cancelButton.y, layout.setButton.y) << what;
  EXPECT_GE(layout.cancelButton.x, layout.setButton.right()) << what;
}

TEST(LookDialogLayout, EveryNameReadsWholeInBothLanguagesAtEachDpi) {
  for (const Measured& m : kMeasured) {
    const std::string what = std::string(m.language) + " at " + std::to_string(m.dpi);
    ExpectReadable(LookDialogLayoutAt(m.dpi, m.sizes), m.sizes, m.dpi, what);
  }
}

// The Japanese trail name, 79 pixels at 96 DPI, is wider than the 78 the names had: its slider moves right
// rather than cover its last pixel, and every row's slider with it (the rows keep one column).
TEST(LookDialogLayout, AWideNameMovesEverySliderRight) {
  const LookDialogLayout layout = LookDialogLayoutAt(96, kMeasured[0].sizes);
  for (const LookRowBoxes& row : layout.rows) {
    EXPECT_EQ(row.name.x, 12);
    EXPECT_EQ(row.name.width, 79);
    EXPECT_EQ(row.slider.x, 12 + 79 + 2);
    EXPECT_EQ(row.slider.right(), 228 - 4);
    EXPECT_EQ(row.value.x, 228);
  }
}

// Names that fit the name column's least width leave the columns at their places (the slider
// at 92, 132 wide, at 96 DPI), scaled at other DPIs; a wider name moves the slider right, leaving it the
// rest up to the value; a name that would leave the slider less than its least moves the value right too,
// up to the pane; one wider still does not fit.
TEST(LookDialogLayout, TheNameColumnIsAsWideAsTheWidestName) {
  const struct {
    int dpi;
    int widestName;
    int nameWidth, sliderX, sliderWidth, valueX;
    bool fits;
  } cases[] = {
      {96, 0, 78, 92, 132, 228, true},
      {96, 60, 78, 92, 132, 228, true},
      {96, 78, 78, 92, 132, 228, true},
      {96, 79, 79, 93, 131, 228, true},
      {96, 100, 100, 114, 110, 228, true},
      {96, 148, 148, 162, 64, 230, true},    // the value moved right by 2, the slider at its least
      {96, 150, 150, 164, 64, 232, true},    // as far as the value may go: 232 + 40 = the pane's 276 - 4
      {96, 151, 151, 165, 63, 232, false},   // the slider would be shorter than its least
      {192, 0, 156, 184, 264, 456, true},
      {192, 100, 156, 184, 264, 456, true},
      {192, 158, 158, 186, 262, 456, true},
      {144, 117, 117, 138, 198, 342, true},  // 78 x 1.5: the least name width at 144
  };
  for (const auto& c : cases) {
    LookTextSizes sizes{{c.widestName, 10}, 10, 13};
    const LookDialogLayout layout = LookDialogLayoutAt(c.dpi, sizes);
    const std::string what = std::to_string(c.dpi) + " DPI, " + std::to_string(c.widestName);
    ASSERT_EQ(layout.rows.size(), 2u) << what;
    EXPECT_EQ(layout.rows[0].name.width, c.nameWidth) << what;
    EXPECT_EQ(layout.rows[0].slider.x, c.sliderX) << what;
    EXPECT_EQ(layout.rows[0].slider.width, c.sliderWidth) << what;
    EXPECT_EQ(layout.rows[0].value.x, c.valueX) << what;
    EXPECT_EQ(layout.fits, c.fits) << what;
  }
}

// Four rows stand a full step apart (16 + i x 36, the names centred on their sliders);
// five still fit the panel, closer together; from six on the rows stand a slider's height apart and the
// panel, the buttons and the client area grow by what they need, so that the look's table may hold any number.
TEST(LookDialogLayout, RowsStandInThePanelFromTheirCount) {
  const LookDialogLayout four = LookDialogLayoutAt(96, {{10, 10, 10, 10}, 10, 13});
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(four.rows[i].slider.y, 16 + static_cast<int>(i) * 36) << i;
    EXPECT_EQ(four.rows[i].slider.height, 28) << i;
    EXPECT_EQ(four.rows[i].name.y, 23 + static_cast<int>(i) * 36) << i;
  }
  EXPECT_EQ(four.panel, (PixelBox{12, 16, 453, 169}));
  EXPECT_EQ(four.setButton, (PixelBox{320, 200, 73, 25}));
  EXPECT_EQ(four.client, (PixelSize{477, 237}));

  for (std::size_t rows = 1; rows <= 12; ++rows) {
    const LookTextSizes sizes{std::vector<int>(rows, 70), 30, 14};
    for (int dpi : {96, 120, 144, 192}) {
      const LookDialogLayout layout = LookDialogLayoutAt(dpi, sizes);
      const std::string what = std::to_string(rows) + " rows at " + std::to_string(dpi);
      ExpectReadable(layout, sizes, dpi, what);
      // The client area grows by as much as the panel (to a pixel, each scaled by itself): the buttons keep
      // their distance below it.
      const int grown = LookPanelHeight(rows) - kPanelPlace.height;
      EXPECT_NEAR(layout.client.height, LookDialogClientSize(4, dpi).height + DesignToPixels(grown, dpi), 1) << what;
      EXPECT_EQ(layout.setButton.y - layout.panel.bottom(),
                DesignToPixels(kSetButtonPlace.y + grown, dpi) - DesignToPixels(kPanelPlace.y + LookPanelHeight(rows), dpi))
          << what;
    }
    EXPECT_EQ(LookPanelHeight(rows) > kPanelPlace.height, rows >= 6) << rows;
  }
}

TEST(LookDialogLayout, DesignPixelsScaleAsTwipsRound) {
  const struct {
    int design, dpi, pixels;
  } cases[] = {
      {12, 96, 12}, {12, 120, 15}, {13, 120, 16},  // 16.25
      {1, 144, 2},                                 // 1.5 rounds away from zero, as TwipsToPixels does
      {453, 144, 680}, {169, 192, 338}, {0, 192, 0}, {-3, 144, -5},
  };
  for (const auto& c : cases) EXPECT_EQ(DesignToPixels(c.design, c.dpi), c.pixels) << c.design << " at " << c.dpi;
}

}  // namespace
}  // namespace tobrelle::dialog
