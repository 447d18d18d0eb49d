/*
 * Builds the settings file's path; the folder comes without a trailing backslash, as one is always
 * added.
 */
#include "shell/settings/core/settings_file_format.h"

namespace tobrelle::shell {

std::string SettingsFilePath(std::string_view shellFolder) {
  std::string path(shellFolder);
  path += '\\';
  path += kSettingsFileName;
  return path;
}

}  // namespace tobrelle::shell
