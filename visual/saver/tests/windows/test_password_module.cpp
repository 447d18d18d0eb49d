// A stand-in for the Windows 9x control-panel module PASSWORD.CPL, for the saver's password path under Wine.
// Lying beside Tobrelle.dll, it is what LoadLibraryA("PASSWORD.CPL") finds first.
//
// TOBRELLE_TEST_PASSWORD_ANSWERS: one character per check, '1' accept and '0' refuse (the last repeats).
// TOBRELLE_TEST_PASSWORD_LOG: a file that gets one line per check, written when the dialog "opens".
// Like the real dialog, each check runs a nested message loop for a while before it answers.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int CountLines(const char* path) {
  int lines = 0;
  if (FILE* f = std::fopen(path, "r")) {
    for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n';
    std::fclose(f);
  }
  return lines;
}

void PumpFor(DWORD milliseconds) {
  DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  const char* log = std::getenv("TOBRELLE_TEST_PASSWORD_LOG");
  const char* answers = std::getenv("TOBRELLE_TEST_PASSWORD_ANSWERS");
  std::string script = answers != nullptr && *answers != '\0' ? answers : "1";
  int check = log != nullptr ? CountLines(log) : 0;
  char answer = script[static_cast<size_t>(check) < script.size() ? check : script.size() - 1];
  if (log != nullptr) {
    if (FILE* f = std::fopen(log, "a")) {
      std::fprintf(f, "check %d window %d answer %c\n", check, IsWindow(window) ? 1 : 0, answer);
      std::fclose(f);
    }
  }
  PumpFor(1500);
  return answer == '1';
}
