#pragma once
// The look's options, a row of the command line for each row of the look's table
// (common/look/look_fields.h) that is one, in its order: both programs take them the same way. A look option reads
// its own text: out of its range or not a number it draws the setting's default, with a warning that
// names its range, rather than the table's plain one.

#include <vector>

#include "common/look/look_fields.h"
#include "common/look/look_text.h"
#include "visual/command_line/option_table.h"

namespace tobrelle::visual {

// Adds the rows to `rows`, each writing into the look `look` of the settings.
template <typename Settings>
void AddLookOptionRows(std::vector<OptionRow<Settings>>& rows, common::LookSettings Settings::*look) {
  for (const common::LookField& field : common::kLookFields) {
    if (!field.onCommandLine) continue;
    rows.push_back({.name = field.option,
                    .kind = OptionKind::Text,
                    .apply =
                        [&field, look](Settings& settings, const OptionValue& value) {
                          common::ReadLookOption(field, value.option, value.text, settings.*look, *value.warnings);
                        },
                    .valueName = field.valueName,
                    .help = common::LookFieldHelp(field)});
  }
}

}  // namespace tobrelle::visual
