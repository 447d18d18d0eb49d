#pragma once
// The DLLs a program delay-loads from the system folder, which it loads as it starts (the list is made
// by the build for each program: tobrelle_load_system_dlls_from_system32).

#include <cstddef>

namespace tobrelle {

extern const char* const kProgramSystemDlls[];
extern const std::size_t kProgramSystemDllCount;

}  // namespace tobrelle
