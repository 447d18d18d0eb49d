// A stand-in for the Windows 9x control-panel module PASSWORD.CPL, for the saver's password path under Wine.
// Lying beside Tobrelle.dll, it is what LoadLibraryA("PASSWORD.CPL") finds first.
//
// TOBRELLE_TEST_PASSWORD_ANSWERS: one character per check, '1' accept and '0' refuse (the last repeats).
// TOBRELLE_TEST_PASSWORD_LOG: a file that gets a line "check ..." when the dialog "opens" and a line
// "answered ..." when it closes again.
// TOBRELLE_TEST_PASSWORD_MS: how long the dialog stays up (1500 ms unless set). Like the real dialog, each
// check runs a nested message loop meanwhile.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int CountChecks(const char* path) {
  int checks = 0;
  if (FILE* f = std::fopen(path, "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) checks += std::strncmp(line, "check ", 6) == 0;
    std::fclose(f);
  }
  return checks;
}

void AppendLine(const char* path, const std::string& line) {
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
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
  const char* shownMs = std::getenv("TOBRELLE_TEST_PASSWORD_MS");
  const DWORD shown = shownMs != nullptr && *shownMs != '\0' ? static_cast<DWORD>(std::atol(shownMs)) : 1500;
  int check = log != nullptr ? CountChecks(log) : 0;
  char answer = script[static_cast<size_t>(check) < script.size() ? check : script.size() - 1];
  AppendLine(log, "check " + std::to_string(check) + " window " + (IsWindow(window) ? "1" : "0") + " answer " +
                      answer);
  PumpFor(shown);
  AppendLine(log, "answered " + std::to_string(check));
  return answer == '1';
}
