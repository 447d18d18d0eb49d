/*
 * Appends the settings file's name to a folder: "C:\A" gives "C:\A\Tobrelle.ini".
 */
#include "common/settings/core/settings_file_format.h"

namespace tobrelle::common {

std::string SettingsFilePath(std::string_view shellFolder) {
  std::string path(shellFolder);
  path += '\\';
  path += kSettingsFileName;
  return path;
}

}  // namespace tobrelle::common
