#include "shell/dialog/core/dialog_layout.h"

#include <algorithm>

namespace tobrelle::dialog {

PixelSize ClientSizeAround(std::initializer_list<PixelBox> boxes, int dpi) {
  PixelSize size;
  for (const PixelBox& box : boxes) {
    size.width = std::max(size.width, box.right());
    size.height = std::max(size.height, box.bottom());
  }
  const int margin = DesignToPixels(kDialogMargin, dpi);
  return {size.width + margin, size.height + margin};
}

}  // namespace tobrelle::dialog
