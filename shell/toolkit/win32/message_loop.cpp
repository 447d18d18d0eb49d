#include "shell/toolkit/win32/message_loop.h"

#include <windows.h>

#include "shell/toolkit/win32/form.h"

namespace tobrelle::toolkit {

namespace {

// A key that moves the focus (Tab, the arrows) shows the form's focus cues, and Alt its access keys too, as
// the dialog manager of Windows does; said here for every form, whichever dialog manager runs it (a cue
// already shown takes no notice).
void ShowCuesForKeyboard(HWND root, const MSG& msg) {
  WORD cues = 0;
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_TAB || (msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN))) {
    cues = UISF_HIDEFOCUS;
  } else if (msg.message == WM_SYSKEYDOWN) {
    cues = UISF_HIDEFOCUS | UISF_HIDEACCEL;
  }
  if (cues) SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, cues), 0);
}

void Dispatch(MSG& msg) {
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (root && dynamic_cast<Form*>(Window::FromHandle(root))) {
    ShowCuesForKeyboard(root, msg);
    if (IsDialogMessageW(root, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

int RunMessageLoop() {
  MSG msg;
  while (true) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return -1;
    Dispatch(msg);
  }
}

int RunMessageLoopServing(HANDLE object, const std::function<void()>& onSignalled) {
  MSG msg;
  while (true) {
    // MWMO_INPUTAVAILABLE makes the wait return for input that was already seen but still lies in
    // the queue; without it the thread could sleep on top of such messages.
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) {
      onSignalled();
    } else if (woke != WAIT_OBJECT_0 + 1) {
      return RunMessageLoop();  // the object cannot be waited for: messages alone
    }
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      Dispatch(msg);
    }
  }
}

// GetMessageW blocks between checks, so a condition that changes outside a dispatched message is
// noticed only after the next message.
void RunMessageLoopWhile(const std::function<bool()>& keepGoing) {
  MSG msg;
  while (keepGoing()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (got == -1) return;
    Dispatch(msg);
  }
}

}  // namespace tobrelle::toolkit
