#pragma once
// Where the settings dialog opens: centred across the screen, with a third of the free height above it
// and two thirds below. Everything in twips; each quotient truncated to a whole number.

namespace tobrelle::dialog {

struct PlacementTwips {
  int left = 0;
  int top = 0;
  friend bool operator==(const PlacementTwips&, const PlacementTwips&) = default;
};

PlacementTwips DialogPlacement(int screenWidthTwips, int screenHeightTwips, int dialogWidthTwips,
                               int dialogHeightTwips);

}  // namespace tobrelle::dialog
