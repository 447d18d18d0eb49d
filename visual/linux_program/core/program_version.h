#pragma once
// The project's version as CMake reads it from the project (CMakeLists.txt, the one place it is
// written): what --version prints for each Linux program.

#include <string>
#include <string_view>

namespace tobrelle::visual {

std::string_view ProjectVersion();

// "tobrelle 1.0.0\n": the program's name and the version, one line.
std::string VersionLine(std::string_view program);

}  // namespace tobrelle::visual
