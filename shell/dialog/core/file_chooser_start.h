#pragma once
// Where the file chooser of "..." opens: in the folder of the music file chosen so far, so that a
// neighbouring file is one click away; with none, the caller opens it in the user's Music folder.

#include <optional>
#include <string>
#include <string_view>

namespace tobrelle::dialog {

// The folder of `currentFile` (a full path, wide) as the chooser's first folder; a drive's root keeps its
// "\" ("C:\"), since "C:" alone names the drive's current folder. None for an empty path or a bare name.
std::optional<std::wstring> ChooserStartFolder(std::wstring_view currentFile);

}  // namespace tobrelle::dialog
