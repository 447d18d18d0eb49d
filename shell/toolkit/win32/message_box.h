#pragma once
// The platform's modal message box, in wide characters so that Japanese text reads right whatever the
// system's code page.

#include <windows.h>

#include <string>
#include <string_view>

namespace tobrelle::toolkit {

// type: MB_OK and friends; gives the button pressed (IDOK ...), 0 when the box could not be shown.
int ShowMessageBox(HWND owner, std::wstring_view text, std::wstring_view caption, UINT type);

// Code-page-932 bytes (the settings file, the A functions' texts) to UTF-16, independent of the system's
// own code page.
std::wstring WideFromCp932(std::string_view bytes);
std::string Cp932FromWide(std::wstring_view text);

// The system's ANSI code page (what the A functions take and give, such as paths from the file chooser or
// the settings file) to UTF-16.
std::wstring WideFromAnsi(std::string_view bytes);

}  // namespace tobrelle::toolkit
