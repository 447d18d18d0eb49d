#pragma once
// Where the pieces of a skin go on a button face, where the caption sits, and which way the face's
// gradient runs. All in pixels unless a name says twips.

#include <array>

#include "shell/toolkit/core/hover_state.h"

namespace tobrelle::toolkit {

inline constexpr int kSkinWidth = 64;
inline constexpr int kSkinHeight = 25;
inline constexpr int kSkinBorder = 4;        // the only band of a skin that is ever drawn
inline constexpr int kSkinInnerWidth = 56;   // between the corners, across
inline constexpr int kSkinInnerHeight = 17;  // between the corners, down
inline constexpr int kSkinRightColumn = 60;  // first column of the right-hand corners
inline constexpr int kSkinBottomRow = 21;    // first row of the bottom corners

// Subtracted before centring the caption, so that it sits slightly above the middle.
inline constexpr int kCaptionRaiseTwips = 20;

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct SkinPiece {
  const char* name;
  PixelRect from;  // in the skin
  PixelRect to;    // on the face
};

// The eight frame pieces in the order they are copied: corners at their own size, edges stretched or
// squeezed along their length to a face of width x height pixels.
std::array<SkinPiece, 8> SkinPieces(int width, int height);

// Top of the caption in twips: (face height - caption height - 20) / 2.
double CaptionTopTwips(int faceHeightTwips, int captionHeightTwips);

// The gradient direction a paint uses: Idle and Focused light at the top, Hover reversed; the other
// states keep the direction of the previous paint.
bool NextGradientReversed(HoverState state, bool previous);

}  // namespace tobrelle::toolkit
