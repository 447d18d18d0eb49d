#pragma once
// What the look dialog decides, apart from any window: a control for each setting of the look, its ends
// and name, the value it shows, and what a move of it makes of the look being chosen.

#include <array>
#include <cstdint>
#include <string>

#include "visual/engine/look_settings.h"

namespace tobrelle::dialog {

enum class LookSetting { Veils, Trail, Speed, Glow };

struct LookControl {
  LookSetting setting;
  unsigned nameText;  // its name, a string of the shell's texts
  visual::LookRange range;
};

// In the order the dialog shows them, top to bottom.
extern const std::array<LookControl, 4> kLookControls;

// The setting's value in the look.
std::int32_t LookValue(const visual::LookSettings& look, LookSetting setting);

// The look with the setting moved to `value`, kept inside the setting's range.
visual::LookSettings WithLookValue(visual::LookSettings look, LookSetting setting, std::int32_t value);

// The value as the dialog shows it beside its control: the number of veils, the trail's brightness kept
// from one frame to the next ("0.89"), the speed as a multiplier of the normal pace ("x1.00"), the glow's
// width in hundredths.
std::wstring LookValueText(LookSetting setting, std::int32_t value);

}  // namespace tobrelle::dialog
