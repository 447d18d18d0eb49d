/*
 * Works out where a button's frame, caption and gradient go from the sizes and state passed in,
 * keeping nothing between calls. The last gradient direction therefore has to be passed back in as
 * previous.
 */
#include "shell/toolkit/core/skin_geometry.h"

namespace tobrelle::toolkit {

std::array<SkinPiece, 8> SkinPieces(int w, int h) {
  // On a 100 by 30 face the top edge becomes 92 wide and the left edge 22 high.
  constexpr int b = kSkinBorder;
  return {{
      {"top-left corner", {0, 0, b, b}, {0, 0, b, b}},
      {"top edge", {b, 0, kSkinInnerWidth, b}, {b, 0, w - 2 * b, b}},
      {"top-right corner", {kSkinRightColumn, 0, b, b}, {w - b, 0, b, b}},
      {"right edge", {kSkinRightColumn, b, b, kSkinInnerHeight}, {w - b, b, b, h - 2 * b}},
      {"bottom-right corner", {kSkinRightColumn, kSkinBottomRow, b, b}, {w - b, h - b, b, b}},
      {"bottom edge", {b, kSkinBottomRow, kSkinInnerWidth, b}, {b, h - b, w - 2 * b, b}},
      {"bottom-left corner", {0, kSkinBottomRow, b, b}, {0, h - b, b, b}},
      {"left edge", {0, b, b, kSkinInnerHeight}, {0, b, b, h - 2 * b}},
  }};
}

double CaptionTopTwips(int faceHeightTwips, int captionHeightTwips) {
  // Dividing by 2.0 keeps the half twip: 380 and 195 give 82.5.
  return (faceHeightTwips - captionHeightTwips - kCaptionRaiseTwips) / 2.0;
}

bool NextGradientReversed(HoverState state, bool previous) {
  switch (state) {
    case HoverState::Idle: return false;
    case HoverState::Hover: return true;
    case HoverState::Focused: return false;
    case HoverState::NotStarted:
    case HoverState::FocusedHover: return previous;
  }
  return previous;
}

}  // namespace tobrelle::toolkit
