#include "shell/dialog/core/look_dialog_rules.h"

#include <algorithm>

#include "shell/texts/core/shell_text_ids.h"
#include "visual/engine/look_text.h"

namespace tobrelle::dialog {

const std::array<LookControl, 4> kLookControls = {{
    {LookSetting::Veils, IDS_LOOK_VEILS, visual::kVeilsRange},
    {LookSetting::Trail, IDS_LOOK_TRAIL, visual::kTrailRange},
    {LookSetting::Speed, IDS_LOOK_SPEED, visual::kSpeedRange},
    {LookSetting::Glow, IDS_LOOK_GLOW, visual::kGlowRange},
}};

namespace {

std::int32_t visual::LookSettings::*FieldOf(LookSetting setting) {
  switch (setting) {
    case LookSetting::Veils:
      return &visual::LookSettings::veils;
    case LookSetting::Trail:
      return &visual::LookSettings::trail;
    case LookSetting::Speed:
      return &visual::LookSettings::speed;
    case LookSetting::Glow:
      break;
  }
  return &visual::LookSettings::glow;
}

const visual::LookRange& RangeOf(LookSetting setting) {
  for (const LookControl& control : kLookControls) {
    if (control.setting == setting) return control.range;
  }
  return kLookControls.back().range;
}

std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::int32_t LookValue(const visual::LookSettings& look, LookSetting setting) { return look.*FieldOf(setting); }

visual::LookSettings WithLookValue(visual::LookSettings look, LookSetting setting, std::int32_t value) {
  const visual::LookRange& range = RangeOf(setting);
  look.*FieldOf(setting) = std::clamp(value, range.low, range.high);
  return look;
}

std::wstring LookValueText(LookSetting setting, std::int32_t value) {
  switch (setting) {
    case LookSetting::Trail: {
      // The brightness a trail keeps from one frame to the next, in hundredths, rounded.
      const std::int32_t hundredths = (value * 99 + 50) / 100;
      std::wstring text = std::to_wstring(hundredths / 100) + L".";
      if (hundredths % 100 < 10) text += L"0";
      return text + std::to_wstring(hundredths % 100);
    }
    case LookSetting::Speed:
      return L"x" + Widened(visual::WriteLookSpeedMultiplier(value));
    case LookSetting::Veils:
    case LookSetting::Glow:
      break;
  }
  return std::to_wstring(value);
}

}  // namespace tobrelle::dialog
