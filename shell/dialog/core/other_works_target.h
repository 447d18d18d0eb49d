#pragma once
// What "その他の作品" (Other works) opens: the maker's web page where the build was given its address
// (the CMake cache variable TOBRELLE_OTHER_WORKS_ADDRESS), otherwise the read-me that the zips and the
// installer put beside the programs, which says what Tobrelle is and where it came from.

#include <string>
#include <string_view>

namespace tobrelle::dialog {

inline constexpr char kReadMeFile[] = "ReadMe.txt";

// `address` as the build gave it (empty for none) and the shell's own folder, without its final "\".
std::string OtherWorksTarget(std::string_view address, std::string_view programFolder);

}  // namespace tobrelle::dialog
