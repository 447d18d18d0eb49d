// Loads each DLL named on the command line by its plain name, the way a program's imports are found:
// the program's own folder first. Beside a planted copy, that copy must be the one loaded; prints
// "NAME PATH" for each (the path the loaded module came from) and ends with 1 if any did not load.

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    HMODULE module = LoadLibraryA(argv[i]);
    char path[MAX_PATH] = "-";
    if (module == nullptr) {
      failed = 1;
    } else {
      GetModuleFileNameA(module, path, MAX_PATH);
    }
    std::printf("%s %s\n", argv[i], path);
  }
  return failed;
}
