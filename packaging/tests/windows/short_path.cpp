// Prints the short (8.3) form of a path, as the Screen Saver Settings write a screen saver's path into
// SCRNSAVE.EXE; for the uninstaller's check of whether the current screen saver is still its own.

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: short-path PATH\n");
    return 2;
  }
  char shortPath[MAX_PATH] = "";
  DWORD length = GetShortPathNameA(argv[1], shortPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    std::fprintf(stderr, "no short form of %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  std::printf("%s\n", shortPath);
  return 0;
}
