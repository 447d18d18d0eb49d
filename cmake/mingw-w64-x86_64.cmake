# Cross build of the x86-64 Windows programs.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOBRELLE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
