#pragma once
// Pointer events as the shell's controls receive them: button codes 1 left, 2 right, 4 middle (for a
// move, the buttons held); shift state 1 Shift, 2 Ctrl, 4 Alt; x and y in pixels of the receiver.

#include <functional>

namespace tobrelle::toolkit {

enum class MouseAction { Down, Move, Up };

struct MouseEvent {
  MouseAction action = MouseAction::Move;
  int button = 0;
  int shift = 0;
  int x = 0;
  int y = 0;
};

using MouseHandler = std::function<void(const MouseEvent&)>;

}  // namespace tobrelle::toolkit
