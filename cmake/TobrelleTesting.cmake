# Test registration shared by every subsystem's tests (native build only).
#
# tobrelle_add_gtest(<target> SOURCES <files...> [LIBS <libs...>])
#   A GoogleTest executable whose cases CTest lists one by one.
#
# tobrelle_add_wine_test(<name> SCRIPT <python file> [TIMEOUT <seconds>])
#   An end-to-end test that drives the real Windows programs under Wine through tests/wine/harness.
#   All Wine tests share one prefix made once per run (fixture "wine_prefix") and run one at a time,
#   since windows of one prefix see each other (FindWindow across the whole wineserver).

function(tobrelle_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

set(TOBRELLE_WIN64_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/win64" CACHE PATH "Build folder of the Windows programs and their test helpers")
set(TOBRELLE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "Wine prefix the end-to-end tests make once per run")

function(tobrelle_add_wine_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND python3 -u ${ARG_SCRIPT})
  set_tests_properties(${name} PROPERTIES
    LABELS wine
    TIMEOUT ${ARG_TIMEOUT}
    FIXTURES_REQUIRED wine_prefix
    RESOURCE_LOCK wine
    ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/wine;TOBRELLE_DIST_DIR=${TOBRELLE_DIST_DIR};TOBRELLE_WIN64_BUILD_DIR=${TOBRELLE_WIN64_BUILD_DIR};TOBRELLE_WINE_PREFIX=${TOBRELLE_WINE_PREFIX};TOBRELLE_WORK_DIR=${CMAKE_BINARY_DIR}/wine-work/${name}")
endfunction()
