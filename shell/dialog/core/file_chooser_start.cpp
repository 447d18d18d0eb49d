/*
 * Turns the current file's path into a start folder by way of FolderOfPath.
 */
#include "shell/dialog/core/file_chooser_start.h"

#include "common/settings/core/module_path.h"

namespace tobrelle::dialog {

std::optional<std::wstring> ChooserStartFolder(std::wstring_view currentFile) {
  std::optional<std::wstring> folder = common::FolderOfPath(currentFile);
  // No folder and an empty folder are one case for the caller.
  if (!folder || folder->empty()) return std::nullopt;
  if (folder->size() == 2 && (*folder)[1] == L':') *folder += L'\\';
  return folder;
}

}  // namespace tobrelle::dialog
