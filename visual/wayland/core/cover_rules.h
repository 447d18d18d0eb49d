#pragma once
// When tobrelle-wayland covers the outputs, uncovers them and ends, as plain rules over what the seat
// and the compositor report: no Wayland type reaches them, so a native test drives them with tables.

#include <cstdint>

namespace tobrelle::visual {

// Whether the pointer has moved far enough to count as a person's hand: more than kPointerSlackPixels
// from where it first reported over a cover. A surface is any token the caller tells surfaces apart by;
// positions on different surfaces are not comparable, so arriving on another one counts as moved.
inline constexpr double kPointerSlackPixels = 4.0;

class PointerTravel {
 public:
  // The pointer is at (x, y) in `surface`'s pixels; true once it is beyond the slack.
  bool MovedTo(std::uintptr_t surface, double x, double y);
  // The covers are gone: the next report is a first one again.
  void Forget() { started_ = false; }

 private:
  bool started_ = false;
  std::uintptr_t surface_ = 0;
  double x_ = 0.0;
  double y_ = 0.0;
};

// What the seat reports over a cover, as the rules need it: no Wayland event reaches them.
enum class SeatInput {
  KeyPressed,
  ButtonPressed,      // a mouse button, or a tablet tool's
  Scrolled,           // wl_pointer.axis: a wheel's step or a touchpad's scroll, discrete or not
  TouchDown,          // a finger on a touch screen
  TabletToolDown,     // a pen's tip on a tablet
  PointerMoved,       // wl_pointer.enter or .motion, at `x`, `y` of `surface`
  // What a person's hand does not start: a key or a button let go (one held as the covers came), the
  // end of a scroll, a finger moved or lifted, a pen lifted.
  Ended,
};

// Every input ends the saver as a key does, except the pointer's motion, which must go beyond its
// slack first (a mouse nudged by the desk, a touchpad's jitter).
class InputRules {
 public:
  // `surface`, `x` and `y` are read only for PointerMoved.
  bool PersonArrived(SeatInput input, std::uintptr_t surface = 0, double x = 0.0, double y = 0.0);
  // The covers are gone: the pointer's next report is a first one again.
  void Forget() { travel_.Forget(); }

 private:
  PointerTravel travel_;
};

// What the program does next.
enum class CoverStep {
  Nothing,
  Cover,    // make a cover on every output
  Uncover,  // take every cover away and wait for the seat to be idle again
  End,      // end with 0
};

// Without an idle wait the outputs are covered from the start and a person's input ends the program,
// as a screen saver that an idle daemon starts ends. With one (--idle) the seat's idleness covers them
// and a person's input, as InputRules judge it, uncovers them. The compositor's word that the seat is
// active again uncovers nothing: it counts every nudge within the pointer's slack as activity, so that
// the covers would go on a jitter that would not end a saver started by an idle daemon.
class CoverSchedule {
 public:
  explicit CoverSchedule(bool waitsForIdle) : waitsForIdle_(waitsForIdle), covered_(!waitsForIdle) {}

  bool Covered() const { return covered_; }
  CoverStep SeatIdle();
  // The compositor says the seat is active again: never a step of its own (see above).
  CoverStep SeatActive();
  // An input InputRules count as a person's, over a cover.
  CoverStep PersonArrived();

 private:
  bool waitsForIdle_;
  bool covered_;
};

}  // namespace tobrelle::visual
