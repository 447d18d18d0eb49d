#pragma once
// The count an in-process check program keeps: a line for each check that fails, as it fails (flushed, so
// that a program that hangs later still shows it), then "N passed, M failed" and the exit code, 1 on any
// failure.

#include <cstdio>
#include <string>

namespace tobrelle::checks {

inline int passed = 0;
inline int failed = 0;

inline void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what.c_str());
    std::fflush(stdout);
  }
}

// The last line and the program's exit code.
inline int Finish() {
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}

}  // namespace tobrelle::checks
