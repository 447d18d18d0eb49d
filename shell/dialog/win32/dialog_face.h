#pragma once
// What the shell's two dialogs share of their face: the background bands of the form and of its panel,
// black labels in the dialog's font, and the stored properties a skinned button is created from.

#include <string>
#include <vector>

#include "shell/dialog/core/background_bands.h"
#include "shell/toolkit/core/font_spec.h"
#include "shell/toolkit/core/property_bag.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"

namespace tobrelle::dialog {

// Draws the bands across the area's surface and shows them.
void PaintBands(toolkit::Container& area, const std::vector<Band>& bands);

// A black label with the text in the font, at (x, y), w x h pixels.
void SetUpLabel(toolkit::Label& label, const std::wstring& text, const toolkit::FontSpec& font, int x, int y, int w,
                int h);

// A skinned button's caption and font.
toolkit::PropertyBag ButtonLayout(const std::wstring& caption, const toolkit::FontSpec& font);

}  // namespace tobrelle::dialog
