// The preview window shown in a host pane of the same process. Wine does not draw a child window into a
// host that belongs to another process, so the end-to-end test checks the real shell's window tree in
// the Display Properties' place, and the picture itself here, where Wine draws it.
//   preview-check SECONDS      prints "ready PANE_HWND", then keeps the window up for SECONDS

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "shell/preview/preview_window.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PreviewCheckHost";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  RegisterClassW(&wc);
  HWND frame = CreateWindowExW(0, wc.lpszClassName, L"Preview check", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE |
                               WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr, nullptr, wc.hInstance, nullptr);
  HWND pane = CreateWindowExW(0, wc.lpszClassName, L"Preview pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 20,
                              20, 152, 112, frame, nullptr, wc.hInstance, nullptr);
  tobrelle::shell::PreviewWindow preview;
  if (!preview.ShowIn(pane)) return 1;
  std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(pane)));
  std::fflush(stdout);
  DWORD end = GetTickCount() + static_cast<DWORD>(std::atoi(argv[1])) * 1000;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
  return 0;
}
