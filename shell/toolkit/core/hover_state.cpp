/*
 * Maps a skin to its fixed name; a value outside the enumeration falls past the switch and comes
 * back as "Normal".
 */
#include "shell/toolkit/core/hover_state.h"

namespace tobrelle::toolkit {

std::string_view SkinName(Skin skin) {
  switch (skin) {
    case Skin::Normal: return "Normal";
    case Skin::HighLight: return "HighLight";
    case Skin::HighLightSelect: return "HighLightSelect";
    case Skin::Selected: return "Selected";
    case Skin::Pressed: return "Pressed";
    case Skin::Disable: return "Disable";
  }
  return "Normal";
}

}  // namespace tobrelle::toolkit
