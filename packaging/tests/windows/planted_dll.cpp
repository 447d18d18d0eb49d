// A DLL to plant beside the programs under the name of a DLL they use: when any process loads it, its
// DllMain leaves a marker file beside it, "<its own path>.<process id>.loaded", holding the path of the
// program that loaded it. It exports nothing; a program that took it in place of the real DLL would find
// none of its functions, but the marker is written before that matters.

#include <windows.h>

#include <cwchar>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t own[MAX_PATH];
  wchar_t program[MAX_PATH];
  wchar_t marker[MAX_PATH + 32];
  if (GetModuleFileNameW(self, own, MAX_PATH) == 0 || GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return TRUE;
  std::swprintf(marker, MAX_PATH + 32, L"%ls.%lu.loaded", own, GetCurrentProcessId());
  HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(file, program, static_cast<DWORD>(std::wcslen(program) * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
  }
  return TRUE;
}
