#pragma once
// Where the two dialogs put what they share, in design pixels of 15 twips (DesignPixels turns them into
// the screen's pixels): the light panel their controls stand on and the Set and Cancel buttons below it.

namespace tobrelle::dialog {

struct DesignPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr int bottom() const { return y + height; }
};

inline constexpr DesignPlace kPanelPlace{12, 16, 453, 169};
// 設定 (OK) and ｷｬﾝｾﾙ (Cancel), on the form under the panel's right end.
inline constexpr DesignPlace kSetButtonPlace{320, 200, 73, 25};
inline constexpr DesignPlace kCancelButtonPlace{396, 200, 69, 25};

static_assert(kSetButtonPlace.y >= kPanelPlace.bottom() && kCancelButtonPlace.x >= kSetButtonPlace.x + kSetButtonPlace.width);

}  // namespace tobrelle::dialog
