#include "visual/saver/core/saver_visibility.h"

namespace tobrelle::visual {

void SaverVisibility::OnDisplayState(DisplaySetting setting, std::uint32_t value) {
  displayOff_[static_cast<int>(setting)] = value == kDisplayOff;
}

bool SaverVisibility::Seen() const {
  for (const std::optional<bool>& off : displayOff_) {
    if (off) return !*off;
  }
  return true;
}

}  // namespace tobrelle::visual
