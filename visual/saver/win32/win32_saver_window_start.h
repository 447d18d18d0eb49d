#pragma once
// The title and the thread's priority, as a saver window's start asks for them (saver_window_start.h).

#include <windows.h>

#include "visual/saver/core/saver_window_start.h"

namespace tobrelle::visual {

class Win32SaverWindowStart final : public SaverWindowStartSystem {
 public:
  explicit Win32SaverWindowStart(HWND window) : window_(window) {}
  void SetWindowTitle(const char* title) override { SetWindowTextA(window_, title); }
  void LowerThreadPriority() override { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST); }

 private:
  HWND window_;
};

}  // namespace tobrelle::visual
