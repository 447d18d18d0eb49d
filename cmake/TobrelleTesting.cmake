# Test registration shared by every subsystem's tests (native build only).
#
# tobrelle_add_gtest(<target> SOURCES <files...> [LIBS <libs...>])
#   A GoogleTest executable whose cases CTest lists one by one.
#
# tobrelle_add_wine_test(<name> SCRIPT <python file> [TIMEOUT <seconds>])
#   An end-to-end test that drives the real Windows programs under Wine through the harness (tests/wine,
#   on tests/harness; a test is a WineTestCase, see tests/wine/wine_test_case.py).
#   One prefix is made once per run (fixture "wine_prefix"); each Wine test runs in a copy of its own
#   (tests/wine/own_prefix.py) with its own wineserver and X display, so Wine tests may run side by side.
#   A Wine test keeps about four cores busy (Mesa's rasteriser threads, wineserver, Xvfb), so it asks CTest
#   for four of the `-j` slots: on a 2-core machine it runs alone, on a bigger one several run at once.
#   TIMEOUT is the bound on an idle 8-core machine; a machine with fewer cores stretches it.

function(tobrelle_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

set(TOBRELLE_WIN64_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/win64" CACHE PATH "Build folder of the Windows programs and their test helpers")
set(TOBRELLE_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "Wine prefix the end-to-end tests make once per run")

# The cores this build may use (nproc follows taskset and the container's limit, unlike CMake's own query).
execute_process(COMMAND nproc OUTPUT_VARIABLE TOBRELLE_TEST_CORES OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT TOBRELLE_TEST_CORES MATCHES "^[0-9]+$" OR TOBRELLE_TEST_CORES LESS 1)
  set(TOBRELLE_TEST_CORES 1)
endif()

# A test's TIMEOUT for this machine: fewer than 8 cores stretch it (4 times on 2 cores, the harness's own
# stretch), up to 40 minutes, beyond which one test alone would spend half of a CI run.
function(tobrelle_scaled_test_timeout out seconds)
  math(EXPR scaled "${seconds} * 8 / ${TOBRELLE_TEST_CORES}")
  if(scaled LESS seconds)
    set(scaled ${seconds})
  endif()
  if(scaled GREATER 2400 AND seconds LESS 2400)
    set(scaled 2400)
  endif()
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

function(tobrelle_add_wine_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  tobrelle_scaled_test_timeout(timeout ${ARG_TIMEOUT})
  set(work "${CMAKE_BINARY_DIR}/wine-work/${name}")
  add_test(NAME ${name} COMMAND python3 -u ${CMAKE_SOURCE_DIR}/tests/wine/own_prefix.py ${ARG_SCRIPT})
  set_tests_properties(${name} PROPERTIES
    LABELS wine
    TIMEOUT ${timeout}
    PROCESSORS 4
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/wine:${CMAKE_SOURCE_DIR}/tests/harness;TOBRELLE_DIST_DIR=${TOBRELLE_DIST_DIR};TOBRELLE_WIN64_BUILD_DIR=${TOBRELLE_WIN64_BUILD_DIR};TOBRELLE_WINE_PREFIX_TEMPLATE=${TOBRELLE_WINE_PREFIX};TOBRELLE_WINE_PREFIX=${work}/wine-prefix;TOBRELLE_WORK_DIR=${work}")
endfunction()
