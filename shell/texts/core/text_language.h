#pragma once
// Which of the shell's two sets of texts a user reads, and in which face. The Japanese texts are the
// shell's own; every display language other than Japanese gets the English ones.

#include <cstdint>

#include "shell/toolkit/core/font_spec.h"

namespace tobrelle::texts {

enum class TextLanguage { Japanese, English };

// `uiLanguage`: a Windows language id (LANGID), such as the user's display language. Only its primary
// language (the low 10 bits) counts: Japanese in any region reads the Japanese texts.
TextLanguage TextLanguageFor(std::uint16_t uiLanguage);

// The language id under which the program's resources hold that language's string table.
std::uint16_t ResourceLanguageOf(TextLanguage language);

// The face of the dialog's labels and buttons. In Japanese always the dialog's own face, as the system's
// font mapper finds it; in English the font the system gives its own message boxes, as Windows' own
// dialogs have it: the Japanese face would draw a path's backslashes as yen signs and "…" as centred dots,
// and where it is missing the mapper would substitute whatever face it finds.
toolkit::FontSpec DialogFontFor(TextLanguage language, const toolkit::FontSpec& systemDialogFont);

}  // namespace tobrelle::texts
