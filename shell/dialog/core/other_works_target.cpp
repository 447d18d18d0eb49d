/*
 * Chooses between the given address and a read-me path joined from the folder, a backslash and
 * kReadMeFile.
 */
#include "shell/dialog/core/other_works_target.h"

namespace tobrelle::dialog {

std::string OtherWorksTarget(std::string_view address, std::string_view programFolder) {
  if (!address.empty()) return std::string(address);
  std::string readMe(programFolder);
  readMe += '\\';
  readMe += kReadMeFile;
  return readMe;
}

}  // namespace tobrelle::dialog
