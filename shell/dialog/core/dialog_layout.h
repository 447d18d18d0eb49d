#pragma once
// Where the two dialogs put what they share, in design pixels of 15 twips (DesignToPixels turns them into
// the pixels of a DPI): the light panel their controls stand on and the Set and Cancel buttons below it,
// and the margin their client area keeps around what it shows.

#include <initializer_list>

namespace tobrelle::dialog {

struct DesignPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
};

inline constexpr DesignPlace kPanelPlace{12, 16, 453, 169};
// 設定 (OK) and ｷｬﾝｾﾙ (Cancel), on the form under the panel's right end.
inline constexpr DesignPlace kSetButtonPlace{320, 200, 73, 25};
inline constexpr DesignPlace kCancelButtonPlace{396, 200, 69, 25};
// The client area reaches this far beyond the rightmost and the lowest control: as far as the panel stands
// from its left edge.
inline constexpr int kDialogMargin = kPanelPlace.x;

static_assert(kSetButtonPlace.y >= kPanelPlace.bottom() && kCancelButtonPlace.x >= kSetButtonPlace.right());

// A design length in pixels at `dpi`, rounded as the twips are (a half away from zero).
constexpr int DesignToPixels(int design, int dpi) {
  const long long scaled = 2LL * design * dpi;
  return static_cast<int>(scaled >= 0 ? (scaled + 96) / 192 : -((-scaled + 96) / 192));
}

struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A design place in the pixels of `dpi`, each of its four numbers scaled by itself.
constexpr PixelBox Scaled(const DesignPlace& place, int dpi) {
  return {DesignToPixels(place.x, dpi), DesignToPixels(place.y, dpi), DesignToPixels(place.width, dpi),
          DesignToPixels(place.height, dpi)};
}

// The client area that shows `boxes` (the form's own controls, in its client area, in the pixels of `dpi`)
// with kDialogMargin to the right of the rightmost and below the lowest. The window's frame goes around it
// as the system draws it, so that no caption or border, however tall, takes room from the controls.
PixelSize ClientSizeAround(std::initializer_list<PixelBox> boxes, int dpi);

}  // namespace tobrelle::dialog
