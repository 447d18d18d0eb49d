#include "shell/toolkit/core/twips.h"

#include <gtest/gtest.h>

namespace tobrelle::toolkit {
namespace {

TEST(TwipsPerPixel, FollowsTheScreensDpiAcrossAndDownSeparately) {
  struct Case {
    int dpiX, dpiY;
    double x, y;
  } const cases[] = {
      {96, 96, 15.0, 15.0},
      {120, 120, 12.0, 12.0},
      {144, 96, 10.0, 15.0},  // a screen with non-square pixels keeps the two apart
      {0, -5, 15.0, 15.0},    // a failed DPI query counts as 96
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TwipsPerPixel t = TwipsPerPixelFromDpi(cases[i].dpiX, cases[i].dpiY);
    EXPECT_DOUBLE_EQ(t.x, cases[i].x) << i;
    EXPECT_DOUBLE_EQ(t.y, cases[i].y) << i;
  }
}

TEST(TwipsConversion, RoundsToTheNearestWholeUnit) {
  struct Case {
    int pixels;
    double tpp;
    int twips;
  } const cases[] = {
      {152, 15.0, 2280},  // the standard preview pane across
      {112, 15.0, 1680},  // and down
      {479, 15.0, 7185},  // the settings dialog's outer width
      {1, 14.4, 14},      // 100 DPI: 14.4 rounds down
      {3, 14.4, 43},      // 43.2
      {5, 14.4, 72},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(PixelsToTwips(cases[i].pixels, cases[i].tpp), cases[i].twips) << i;
    EXPECT_EQ(TwipsToPixels(cases[i].twips, cases[i].tpp), cases[i].pixels) << i;
  }
  EXPECT_EQ(TwipsToPixels(195, 15.0), 13);  // the button caption's height
  EXPECT_EQ(TwipsToPixels(50, 15.0), 3);    // 3.33 px
  EXPECT_EQ(TwipsToPixels(80, 15.0), 5);    // 5.33 px
}

TEST(TwipsConversion, SixteenBitTwipsClampInsteadOfWrapping) {
  EXPECT_EQ(PixelsToTwips16(2184, 15.0), 32760);
  EXPECT_EQ(PixelsToTwips16(2185, 15.0), 32767);  // 32775 does not fit
  EXPECT_EQ(PixelsToTwips16(-3000, 15.0), -32768);
  EXPECT_EQ(PixelsToTwips16(152, 15.0), 2280);
}

}  // namespace
}  // namespace tobrelle::toolkit
