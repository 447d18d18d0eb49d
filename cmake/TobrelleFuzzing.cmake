# libFuzzer targets (native builds only).
#
# tobrelle_add_fuzzer(<target> SOURCES <files...> [LIBS <libs...>] CORPUS <folder>)
#   In the fuzz build (preset "fuzz": clang, TOBRELLE_FUZZ=ON, build/fuzz) a libFuzzer program with
#   AddressSanitizer and UndefinedBehaviorSanitizer, part of the target tobrelle_fuzzers.
#   In the native build two tests:
#     <target>_corpus  replays the committed corpus once under the native build's sanitizers;
#     <target>         fuzzes for TOBRELLE_FUZZ_SECONDS from that corpus with the fuzz build's
#                      program, which the fixture test fuzz_build configures and builds first.
#   Inputs the run finds stay in build/fuzz/corpus/<target>; crashes in build/fuzz/artifacts/<target>.

set(TOBRELLE_FUZZ_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/fuzz" CACHE PATH "Build folder of the libFuzzer programs")
set(TOBRELLE_FUZZ_SECONDS 10 CACHE STRING "How long each bounded fuzzing run of the test suite lasts")

if(TOBRELLE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # The library's bounds checks, for what AddressSanitizer cannot see inside one object.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(tobrelle_fuzzers)
else()
  add_test(NAME fuzz_build COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh build)
  set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP fuzz_build LABELS fuzz TIMEOUT 900
    RESOURCE_LOCK fuzz_build)
endif()

function(tobrelle_add_fuzzer target)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  get_filename_component(corpus "${ARG_CORPUS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(TOBRELLE_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_dependencies(tobrelle_fuzzers ${target})
  else()
    add_executable(${target}_replay ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    target_link_libraries(${target}_replay PRIVATE ${ARG_LIBS})
    add_test(NAME ${target}_corpus COMMAND ${target}_replay ${corpus})
    set_tests_properties(${target}_corpus PROPERTIES LABELS fuzz TIMEOUT 120)

    file(RELATIVE_PATH folder "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
    add_test(NAME ${target}
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh run "${TOBRELLE_FUZZ_BUILD_DIR}/${folder}/${target}" "${corpus}"
              ${TOBRELLE_FUZZ_SECONDS})
    math(EXPR timeout "${TOBRELLE_FUZZ_SECONDS} + 120")
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED fuzz_build LABELS fuzz TIMEOUT ${timeout})
  endif()
endfunction()
