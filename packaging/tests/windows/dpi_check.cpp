// Reports how Windows scales a window of another program: "awareness A dpi D" for the top-level window
// titled argv[1], where A is the window's DPI awareness (0 unaware, 1 system aware, 2 per monitor) and D
// the DPI it is laid out for. A program that is not DPI aware is laid out for 96 and stretched by the system.
//
// The calls came with Windows 10 (1607); they are looked up at run time so that the helper starts anywhere.

#include <windows.h>

#include <cstdio>

namespace {

using GetWindowDpiAwarenessContextFunction = void*(WINAPI*)(HWND);
using GetAwarenessFromDpiAwarenessContextFunction = int(WINAPI*)(void*);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

template <typename Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dpi-check WINDOW-TITLE\n");
    return 2;
  }
  HWND window = FindWindowA(nullptr, argv[1]);
  if (window == nullptr) {
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    return 1;
  }
  auto contextOf = User32Function<GetWindowDpiAwarenessContextFunction>("GetWindowDpiAwarenessContext");
  auto awarenessOf = User32Function<GetAwarenessFromDpiAwarenessContextFunction>("GetAwarenessFromDpiAwarenessContext");
  auto dpiOf = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (contextOf == nullptr || awarenessOf == nullptr || dpiOf == nullptr) {
    std::fprintf(stderr, "this system has no per-window DPI calls\n");
    return 3;
  }
  std::printf("awareness %d dpi %u\n", awarenessOf(contextOf(window)), dpiOf(window));
  return 0;
}
