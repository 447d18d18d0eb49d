#pragma once
// What the look dialog decides, apart from any window: a row for each field of the look's table
// (common/look/look_fields.h), in its order, with the field's name in the user's language, its ends,
// the value it shows, what a move of it makes of the look being chosen, and where the row stands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/look/look_fields.h"
#include "shell/dialog/core/dialog_layout.h"
#include "shell/texts/core/text_language.h"

namespace tobrelle::dialog {

// The field's name as the dialog writes it, "&" before its access key.
std::wstring_view LookLabel(const common::LookField& field, texts::TextLanguage language);

// The field's value in the look.
std::int32_t LookValue(const common::LookSettings& look, const common::LookField& field);

// The look with the field moved to `value`, kept inside the field's range.
common::LookSettings WithLookValue(common::LookSettings look, const common::LookField& field, std::int32_t value);

// The value as the dialog shows it beside its slider, in the field's LookShownForm: the number of veils,
// the trail's brightness kept from one frame to the next ("0.89"), the speed as a multiplier of the
// normal pace ("x1.00"), the glow's width in hundredths, the frame rate's word in `language` (a slider
// of two places: "Screen" and "60/s").
std::wstring LookValueText(const common::LookField& field, std::int32_t value, texts::TextLanguage language);

// The rows' places in the panel, in design pixels from the panel's top: the rows stand one under another
// from kLookRowsTop, as far apart as kLookRowStepMost or, for more rows, as the panel leaves room for;
// the name and the value beside a slider are centred on it by the height of the dialog's line of text.
inline constexpr int kLookRowsTop = 16;
inline constexpr int kLookRowsBottomMargin = 8;
inline constexpr int kLookRowStepMost = 36;
inline constexpr int kLookSliderHeight = 28;
inline constexpr int kLookTextHeight = 13;  // a line of the dialog's font, as every label of both dialogs

constexpr int LookRowStep(std::size_t rows) {
  const int room = kPanelPlace.height - kLookRowsTop - kLookRowsBottomMargin - kLookSliderHeight;
  if (rows < 2) return kLookRowStepMost;
  const int even = room / static_cast<int>(rows - 1);
  return even < kLookRowStepMost ? even : kLookRowStepMost;
}

// The top of row i's slider, and of its name and value.
constexpr int LookRowTop(std::size_t i, std::size_t rows) { return kLookRowsTop + static_cast<int>(i) * LookRowStep(rows); }
constexpr int LookRowTextTop(std::size_t i, std::size_t rows) {
  return LookRowTop(i, rows) + (kLookSliderHeight - kLookTextHeight) / 2;
}

// True when `rows` rows stand in the panel without one slider covering the next.
constexpr bool LookRowsFit(std::size_t rows) {
  return LookRowStep(rows) >= kLookSliderHeight &&
         LookRowTop(rows - 1, rows) + kLookSliderHeight <= kPanelPlace.height - kLookRowsBottomMargin;
}

// A row's columns, left to right from kLookNameX: the name, as wide as the widest name measured in the
// dialog's font (never narrower than kLookNameWidthLeast, the room the names have always had), the
// slider in what is left before the value, and the value at kLookValueX.
inline constexpr int kLookNameX = 12;
inline constexpr int kLookNameWidthLeast = 78;
inline constexpr int kLookValueX = 228;

struct LookColumns {
  int nameWidth;
  int sliderX;
  int sliderWidth;
};

constexpr LookColumns LookColumnsFor(int widestName) {
  const int nameWidth = widestName > kLookNameWidthLeast ? widestName : kLookNameWidthLeast;
  const int sliderX = kLookNameX + nameWidth + 2;
  return {nameWidth, sliderX, kLookValueX - 4 - sliderX};
}

static_assert(LookRowsFit(common::kLookFieldCount),
              "the look's rows do not fit the dialog's panel: make room there before adding a setting");

}  // namespace tobrelle::dialog
