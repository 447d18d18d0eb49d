/*
 * Joins a program's name and the build's TOBRELLE_PROJECT_VERSION macro into one line ending in a
 * newline.
 */
#include "visual/linux_program/core/program_version.h"

namespace tobrelle::visual {

std::string_view ProjectVersion() { return TOBRELLE_PROJECT_VERSION; }

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + std::string(ProjectVersion()) + "\n";
}

}  // namespace tobrelle::visual
