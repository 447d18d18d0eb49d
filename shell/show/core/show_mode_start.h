#pragma once
// The start-up routine's last step for show mode: hide the cursor for "S", load the show-mode window, and
// live as long as it does. A window that cannot be created would leave the shell waiting for ever with
// the cursor hidden; the shell then gives the cursor back and ends instead.

namespace tobrelle::show {

class ShowModeStartSystem {
 public:
  virtual ~ShowModeStartSystem() = default;
  virtual void HideCursor() = 0;       // one ShowCursor(FALSE)
  virtual void ShowCursorAgain() = 0;  // one ShowCursor(TRUE)
  // Creates the hidden show-mode window and runs its load step; false when the window cannot be created.
  virtual bool LoadShowModeWindow() = 0;
  // The message loop; show mode ends the process from its unload step.
  virtual int RunMessageLoop() = 0;
};

// Exit code of a shell whose show-mode window could not be created.
inline constexpr int kShowModeWindowFailed = 1;

// hideCursor: the "S" switch. Returns the message loop's result, or kShowModeWindowFailed.
int StartShowMode(ShowModeStartSystem& system, bool hideCursor);

}  // namespace tobrelle::show
