#pragma once
// Access keys written into a control's text, as the platform's dialogs write them: "&" before the letter
// that is underlined and pressed with Alt ("&Other works", "無し(&N)"), "&&" for a plain "&".

#include <string>

namespace tobrelle::toolkit {

// The letter after the text's access mark, upper-cased as the keyboard gives it; 0 when there is none.
wchar_t AccessKeyOf(const std::wstring& text);

// The text as it reads, without the marks ("&&" read as "&"): what a screen reader speaks as the name.
std::wstring WithoutAccessMarks(const std::wstring& text);

// How the access key is said to a screen reader ("Alt+O"); empty when the text has none.
std::wstring AccessKeyShortcut(const std::wstring& text);

}  // namespace tobrelle::toolkit
