#pragma once
// What the look dialog decides, apart from any window: a row for each field of the look's table
// (common/look/look_fields.h), in its order, with the field's name in the user's language, its ends,
// the value it shows and what a move of it makes of the look being chosen (where the row stands:
// look_dialog_layout.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/look/look_fields.h"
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
// normal pace ("x1.00"), the glow's width in hundredths.
std::wstring LookValueText(const common::LookField& field, std::int32_t value);

}  // namespace tobrelle::dialog
