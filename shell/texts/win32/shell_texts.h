#pragma once
// The shell's texts as the program's string tables hold them, in the language chosen for the user. The
// table is chosen explicitly rather than left to LoadString, which picks by the thread's UI language.
//
//   const ShellTexts texts(UserTextLanguage());
//   label.SetText(texts.Get(IDS_NO_MUSIC));

#include <windows.h>

#include <string>

#include "shell/texts/core/shell_text_ids.h"
#include "shell/texts/core/text_language.h"

namespace tobrelle::texts {

// The user's display language (GetUserDefaultUILanguage) as one of the shell's two.
TextLanguage UserTextLanguage();

class ShellTexts {
 public:
  explicit ShellTexts(TextLanguage language, HINSTANCE module = nullptr);

  TextLanguage language() const { return language_; }
  // The text in the chosen language; where that table lacks it, the English one; empty where neither has it.
  std::wstring Get(UINT id) const;

 private:
  TextLanguage language_;
  HINSTANCE module_;
};

// The face the dialog uses for its labels and buttons in `language` on this system, for a window at `dpi`
// (0: the system's). English takes the system's message-box font at that DPI, Japanese its own face.
toolkit::FontSpec DialogFontOnThisSystem(TextLanguage language, int dpi = 0);

}  // namespace tobrelle::texts
