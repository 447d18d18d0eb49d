/*
 * Reads, changes and words one field of a LookSettings through the member pointer, range and shown
 * form its LookField carries, so that no field is named here.
 */
#include "shell/dialog/core/look_dialog_rules.h"

#include <algorithm>

#include "common/look/look_text.h"

namespace tobrelle::dialog {
namespace {

// Widens char by char without a code page, which suits only ASCII text such as digits.
std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::wstring_view LookLabel(const common::LookField& field, texts::TextLanguage language) {
  return language == texts::TextLanguage::Japanese ? field.japaneseLabel : field.englishLabel;
}

std::int32_t LookValue(const common::LookSettings& look, const common::LookField& field) { return look.*field.member; }

// Works on its own copy: the caller's look stays as it was until the result is assigned.
common::LookSettings WithLookValue(common::LookSettings look, const common::LookField& field, std::int32_t value) {
  look.*field.member = std::clamp(value, field.range.low, field.range.high);
  return look;
}

std::wstring LookValueText(const common::LookField& field, std::int32_t value, texts::TextLanguage language) {
  switch (field.shownForm) {
    case common::LookShownForm::TrailBrightness: {
      // The brightness a trail keeps from one frame to the next, in hundredths, rounded.
      const std::int32_t hundredths = (value * 99 + 50) / 100;
      std::wstring text = std::to_wstring(hundredths / 100) + L".";
      // The second place needs its own zero: a value of 5 gives (495 + 50) / 100 = 5, written
      // "0.05" and not "0.5".
      if (hundredths % 100 < 10) text += L"0";
      return text + std::to_wstring(hundredths % 100);
    }
    case common::LookShownForm::PaceMultiplier:
      return L"x" + Widened(common::WriteLookSpeedMultiplier(value));
    case common::LookShownForm::PowerOfTwo:
      return Widened(common::WriteLookValue(field, value));
    case common::LookShownForm::Word: {
      const auto words = language == texts::TextLanguage::Japanese ? field.japaneseWords : field.englishWords;
      // Words are indexed from the range's low end, so the field needs one for each value in its
      // range; a value outside shows the first or last word.
      const std::int32_t at = std::clamp(value, field.range.low, field.range.high) - field.range.low;
      return std::wstring(words[static_cast<std::size_t>(at)]);
    }
    case common::LookShownForm::WholeNumber:
      break;
  }
  return std::to_wstring(value);
}

}  // namespace tobrelle::dialog
