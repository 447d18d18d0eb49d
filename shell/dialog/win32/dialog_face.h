#pragma once
// What the shell's two dialogs share of their face: the form's style and icon, the panel the controls stand
// on, the background bands of the form and of its panel, black labels in the dialog's font, and the stored
// properties a skinned button is created from.

#include <string>
#include <vector>

#include "shell/dialog/core/background_bands.h"
#include "shell/texts/win32/shell_texts.h"
#include "shell/toolkit/core/font_spec.h"
#include "shell/toolkit/core/property_bag.h"
#include "shell/toolkit/win32/command.h"
#include "shell/toolkit/win32/container.h"
#include "shell/toolkit/win32/elements.h"
#include "shell/toolkit/win32/form.h"

namespace tobrelle::dialog {

// A fixed dialog box with a close box on the grey of the form, of the window class and caption given.
toolkit::FormStyle DialogFormStyle(const wchar_t* className, std::wstring caption);

// The shell's icon on the dialog's title bar and on its window class, which is what the system shows when
// it asks the class (Alt+Tab, the task bar of some shells).
void GiveShellIcon(toolkit::Form& form);

// The light panel both dialogs stand their controls on, made where the form's DPI puts it; the layouts
// place it again at each DPI.
bool CreateDialogPanel(toolkit::Panel& panel, const toolkit::Form& form);
// The form's font at its DPI, in the texts' language (texts::DialogFontOnThisSystem).
toolkit::FontSpec DialogFontOf(const toolkit::Form& form, const texts::ShellTexts& texts);

// Draws the bands across the area's surface and shows them.
void PaintBands(toolkit::Container& area, const std::vector<Band>& bands);

// A black label with the text in the font, at (x, y), w x h pixels.
void SetUpLabel(toolkit::Label& label, const std::wstring& text, const toolkit::FontSpec& font, int x, int y, int w,
                int h);

// A skinned button's caption and font.
toolkit::PropertyBag ButtonLayout(const std::wstring& caption, const toolkit::FontSpec& font);

// A skinned button of the form, with its caption in the font at the form's DPI, placed later (PlaceButton).
bool CreateButton(toolkit::Command& button, HWND parent, const toolkit::Form& form, const std::wstring& caption,
                  const toolkit::FontSpec& font);
// The button laid out again at the form's DPI: its caption's font and height, then its place in pixels.
void PlaceButton(toolkit::Command& button, const toolkit::Form& form, const toolkit::FontSpec& font, int x, int y,
                 int width, int height);

// The dialog's 設定 (OK) and ｷｬﾝｾﾙ (Cancel) buttons, with their captions in the texts' language; Enter
// presses 設定 and Escape ｷｬﾝｾﾙ. Each dialog's layout places them.
bool CreateSetAndCancel(toolkit::Command& set, toolkit::Command& cancel, toolkit::Form& form,
                        const texts::ShellTexts& texts, const toolkit::FontSpec& font);

}  // namespace tobrelle::dialog
