#pragma once
// Where the pointer and the focus stand for the button control, and the skins that paint its faces.

#include <array>
#include <cstdint>
#include <string_view>

namespace tobrelle::toolkit {

// Where the pointer and the focus stand, as far as the button's face is concerned.
enum class HoverState : uint8_t {
  NotStarted = 0,  // Initialize has not run: pointer movement changes nothing
  Idle = 1,
  Hover = 2,         // pointer over a button without the focus
  Focused = 3,       // focus, pointer taken to be elsewhere
  FocusedHover = 4,  // focus and pointer, also while the left button is held after a press
};

enum class Skin : uint8_t { Normal, HighLight, HighLightSelect, Selected, Pressed, Disable };

inline constexpr std::array<Skin, 6> kAllSkins = {Skin::Normal,   Skin::HighLight, Skin::HighLightSelect,
                                                  Skin::Selected, Skin::Pressed,   Skin::Disable};

// The skin's own name, as its picture file and resource are named.
std::string_view SkinName(Skin skin);

}  // namespace tobrelle::toolkit
