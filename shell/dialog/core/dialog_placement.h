#pragma once
// Where the settings dialog opens: centred across the screen, with a third of the free height above it
// and two thirds below. Everything in twips; each quotient truncated to a whole number.

namespace tobrelle::dialog {

// The dialog's outer size in twips (479 x 252 pixels at 15 twips to a pixel).
inline constexpr int kDialogWidthTwips = 7185;
inline constexpr int kDialogHeightTwips = 3780;

struct PlacementTwips {
  int left = 0;
  int top = 0;
  friend bool operator==(const PlacementTwips&, const PlacementTwips&) = default;
};

PlacementTwips DialogPlacement(int screenWidthTwips, int screenHeightTwips, int dialogWidthTwips,
                               int dialogHeightTwips);

}  // namespace tobrelle::dialog
