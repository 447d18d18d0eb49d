/*
 * Checks the arithmetic behind a button's face without painting anything: colour texts and the
 * gradient's two ends, the eight frame pieces, the caption's top, and the gradient's direction by
 * hover state. Colour channels are 16 bits wide with the 8-bit value in the high byte, so C6
 * becomes 0xC600. In the tables a failing case prints its index.
 */
#include "shell/toolkit/core/skin_geometry.h"

#include <gtest/gtest.h>

#include "shell/toolkit/core/gradient_colour.h"

namespace tobrelle::toolkit {
namespace {

// Fewer than six digits count as if zeros stood on their left, so &HFF is blue 255 alone. A
// closing & is accepted; a missing prefix or a digit that is not hexadecimal gives no colour.
TEST(GradientColour, ColourTextsReadRedGreenBlueFromTheLeft) {
  struct Case {
    std::string_view text;
    std::optional<GradientColour> colour;
  } const cases[] = {
      {"&HFFFFFF", GradientColour{0xFF00, 0xFF00, 0xFF00, 0}},
      {"&HC6C5D7", GradientColour{0xC600, 0xC500, 0xD700, 0}},  // not red 215, blue 198
      {"&hc6c5d7&", GradientColour{0xC600, 0xC500, 0xD700, 0}},
      {"&HFF", GradientColour{0, 0, 0xFF00, 0}},                // written back as 0000FF
      {"&H1000000", std::nullopt},                              // more than six digits
      {"C6C5D7", std::nullopt},
      {"&HC6C5DG", std::nullopt},
      {"&H", std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(GradientColourFromText(cases[i].text), cases[i].colour) << i << " " << cases[i].text;
  }
}

TEST(GradientColour, ReversedPutsTheLavenderGreyOnTop) {
  const GradientColour white{0xFF00, 0xFF00, 0xFF00, 0};
  const GradientColour lavender{0xC600, 0xC500, 0xD700, 0};
  EXPECT_EQ(GradientEndsFor(false).top, white);
  EXPECT_EQ(GradientEndsFor(false).bottom, lavender);
  EXPECT_EQ(GradientEndsFor(true).top, lavender);
  EXPECT_EQ(GradientEndsFor(true).bottom, white);
}

// Pieces run clockwise from the top left, corners at even indices and edges at odd ones. With a
// border of 4, a 29 x 21 face leaves 29 - 8 = 21 for piece 1 and 21 - 8 = 13 for piece 3.
TEST(SkinGeometry, PiecesOfTheDialogsTwoButtonSizes) {
  struct Case {
    int w, h;
    int piece;
    PixelRect to;
  } const cases[] = {
      // "..." 29 x 21: top and bottom edges squeezed from 56 to 21, sides from 17 to 13
      {29, 21, 0, {0, 0, 4, 4}},
      {29, 21, 1, {4, 0, 21, 4}},
      {29, 21, 2, {25, 0, 4, 4}},
      {29, 21, 3, {25, 4, 4, 13}},
      {29, 21, 4, {25, 17, 4, 4}},
      {29, 21, 5, {4, 17, 21, 4}},
      {29, 21, 6, {0, 17, 4, 4}},
      {29, 21, 7, {0, 4, 4, 13}},
      // 73 x 25: sides at their own height, top and bottom stretched to 65
      {73, 25, 1, {4, 0, 65, 4}},
      {73, 25, 3, {69, 4, 4, 17}},
      {73, 25, 4, {69, 21, 4, 4}},
      {73, 25, 7, {0, 4, 4, 17}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(SkinPieces(cases[i].w, cases[i].h)[cases[i].piece].to, cases[i].to) << i;
  }
  const PixelRect from[] = {{0, 0, 4, 4},   {4, 0, 56, 4},  {60, 0, 4, 4}, {60, 4, 4, 17},
                            {60, 21, 4, 4}, {4, 21, 56, 4}, {0, 21, 4, 4}, {0, 4, 4, 17}};
  // A third face size, since the source rectangles must not depend on the face they are copied to.
  const auto pieces = SkinPieces(117, 28);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(pieces[i].from, from[i]) << i;
}

TEST(SkinGeometry, CaptionSitsSlightlyAboveTheMiddle) {
  // The top is the centred position less 10 twips: (315 - 195) / 2 = 60, so 50.
  EXPECT_DOUBLE_EQ(CaptionTopTwips(21 * 15, 195), 50.0);
  EXPECT_DOUBLE_EQ(CaptionTopTwips(25 * 15, 195), 80.0);
  EXPECT_DOUBLE_EQ(CaptionTopTwips(420, 195), 102.5);  // the control's design height
}

// The first three cases start from the opposite direction, so merely keeping the old one fails
// them. NotStarted and FocusedHover do keep it, hence a case for each previous value.
TEST(SkinGeometry, GradientDirectionByHoverState) {
  struct Case {
    HoverState state;
    bool previous;
    bool reversed;
  } const cases[] = {
      {HoverState::Idle, true, false},         {HoverState::Hover, false, true},
      {HoverState::Focused, true, false},      {HoverState::NotStarted, true, true},
      {HoverState::NotStarted, false, false},  {HoverState::FocusedHover, true, true},
      {HoverState::FocusedHover, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(NextGradientReversed(cases[i].state, cases[i].previous), cases[i].reversed) << i;
  }
}

}  // namespace
}  // namespace tobrelle::toolkit
