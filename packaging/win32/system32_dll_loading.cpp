// The loading of the programs' delay-loaded DLLs (see tobrelle_load_system_dlls_from_system32): each comes
// from the system folder by its full path, never from the program's own folder, where Windows would look
// first for a DLL that is not one of its KnownDLLs, so that a DLL of the same name planted beside the
// programs never runs.
//
// Each is loaded once as the program starts, before anything else runs, as the loader did when they were
// imported: a system DLL that loads one of them by its plain name (gdi32's ChoosePixelFormat loads
// opengl32.dll) then finds it loaded, since Windows takes an already loaded module of the same name
// whatever folder it came from, instead of searching the program's folder for it.
//
// The delay-load helper asks this hook before it loads a DLL and loads none itself when the hook gives one.
// LOAD_WITH_ALTERED_SEARCH_PATH makes the DLL's own imports (glu32's opengl32) be looked for in the system
// folder too, not in the program's; it works on every Windows the programs run on, where
// LOAD_LIBRARY_SEARCH_SYSTEM32 needs Windows 8 or an update of Windows 7. The process's default search
// order stays as it is: OpenGL drivers load their own DLLs from their own folders.

#include <windows.h>

#include <delayimp.h>

#include <cwchar>

#include "packaging/win32/system32_dll_loading.h"

namespace {

HMODULE LoadFromSystemFolder(const char* name) {
  wchar_t path[MAX_PATH];
  const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
  if (folderLength == 0 || folderLength >= MAX_PATH) return nullptr;
  std::size_t length = folderLength;
  if (path[length - 1] != L'\\') path[length++] = L'\\';
  // Delay-loaded DLL names are plain ASCII, as the import tables spell them.
  for (const char* c = name; *c != '\0'; ++c) {
    if (length + 1 >= MAX_PATH || static_cast<unsigned char>(*c) >= 0x80 || *c == '\\' || *c == '/') return nullptr;
    path[length++] = static_cast<wchar_t>(*c);
  }
  path[length] = L'\0';
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC WINAPI DelayLoadNotification(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreLoadLibrary || info == nullptr || info->szDll == nullptr) return nullptr;
  HMODULE module = LoadFromSystemFolder(info->szDll);
  if (module == nullptr) {
    // Returning nothing would let the helper load the name plainly, from the program's folder first.
    // Ends the program as the helper does for a DLL that cannot be loaded, and as the loader does for a
    // missing import.
    info->dwLastError = GetLastError();
    ULONG_PTR argument = reinterpret_cast<ULONG_PTR>(info);
    RaiseException(VcppException(ERROR_SEVERITY_ERROR, ERROR_MOD_NOT_FOUND), 0, 1, &argument);
  }
  return reinterpret_cast<FARPROC>(module);
}

// Holds the program's delay-loaded DLLs from its start to its end, so that their first calls find them.
struct LoadedAtStart {
  LoadedAtStart() {
    for (std::size_t i = 0; i < tobrelle::kProgramSystemDllCount; ++i) LoadFromSystemFolder(tobrelle::kProgramSystemDlls[i]);
  }
};

// Constructed before the program's own static objects (init_priority), ahead of any code that could
// draw or play.
LoadedAtStart loadedAtStart __attribute__((init_priority(101)));

}  // namespace

// The delay-load helper's notification hook, a name it looks up at link time (declared extern "C" by
// delayimp.h).
PfnDliHook __pfnDliNotifyHook2 = DelayLoadNotification;
