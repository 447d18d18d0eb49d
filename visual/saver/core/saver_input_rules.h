#pragma once
// When the saver may close. Pure rules over the saver window's input, so that every path (a first move of
// any size, the 4-pixel allowance, a close request from outside, a refused password) can be driven by a test.
// The window procedure only translates messages into these calls and carries out what they answer.

#include <cstdint>

namespace tobrelle::visual {

// A cursor position in screen pixels.
struct CursorPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class SaverInputRules {
 public:
  // Largest city-block distance (|dx| + |dy|, pixels) that a mouse move may cover without closing the saver.
  static constexpr std::int32_t kMouseMoveThreshold = 4;

  // The window is being created; moves are measured from here.
  void OnCreate(CursorPoint cursor) { referenceCursor_ = cursor; }

  // A key, a mouse button or the loss of activation: arms closing. The caller posts a close request.
  void OnCloseCausingInput() { closeArmed_ = true; }

  // A mouse move, with the cursor position read from the system (not the message's own coordinates).
  // Returns true when the caller is to post a close request. The first move ever only marks itself seen,
  // since the window appearing under a still pointer makes one; the second and later ones arm closing.
  bool OnMouseMove(CursorPoint cursor);

  // A close request arrived: false means it is dropped (nothing has armed closing yet).
  bool CloseRequestArmed() const { return closeArmed_; }

  // The password was refused: the saver runs on, and a mouse that moved meanwhile must not close it at once.
  void OnPasswordRefused(CursorPoint cursor) { referenceCursor_ = cursor; }

  // Monitors came or went: the system may have moved the pointer off a monitor that is gone, which is no
  // move of the user's. Moves are measured from here on.
  void OnLayoutChanged(CursorPoint cursor) { referenceCursor_ = cursor; }

  // Window switching and a new screen-saver start are swallowed while the saver runs. The whole command
  // word is compared: a command with any of its low four flag bits set goes on to the system.
  static bool SwallowsSystemCommand(std::uintptr_t command);

  bool closeArmed() const { return closeArmed_; }
  bool firstMoveSeen() const { return firstMoveSeen_; }
  CursorPoint referenceCursor() const { return referenceCursor_; }

 private:
  bool closeArmed_ = false;
  bool firstMoveSeen_ = false;
  CursorPoint referenceCursor_{};
};

}  // namespace tobrelle::visual
