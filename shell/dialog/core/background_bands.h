#pragma once
// The settings dialog's background: horizontal bands one pixel high, dark at the top and bottom edges
// and light in the middle, painted once over the dialog and once over its panel.

#include <cstdint>
#include <vector>

namespace tobrelle::dialog {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The shade d of band y in an area `height` pixels high: |sin(y / q)| x 220 with q = height / 3.142,
// rounded to the nearest whole number with a half going to the even neighbour (0 .. 220).
int BandShade(int y, int height);

// One band per row y from 0 to height, both ends included (the last lies just below the area).
struct Band {
  int y = 0;
  Rgb colour;
};
// The dialog's bands run from navy (0, 0, 30) to lavender (220, 220, 250): red d, green d, blue d + 30.
std::vector<Band> DialogBands(int height);
// The panel's bands run from dark grey (30, 30, 30) to near white (250, 250, 250): all three d + 30.
std::vector<Band> PanelBands(int height);

}  // namespace tobrelle::dialog
