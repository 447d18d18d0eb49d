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

// What the program does next.
enum class CoverStep {
  Nothing,
  Cover,    // make a cover on every output
  Uncover,  // take every cover away and wait for the seat to be idle again
  End,      // end with 0
};

// Without an idle wait the outputs are covered from the start and a person's input ends the program,
// as a screen saver that an idle daemon starts ends. With one (--idle) the seat's idleness covers them
// and a person's input, or the compositor's word that the seat is active again, uncovers them.
class CoverSchedule {
 public:
  explicit CoverSchedule(bool waitsForIdle) : waitsForIdle_(waitsForIdle), covered_(!waitsForIdle) {}

  bool Covered() const { return covered_; }
  CoverStep SeatIdle();
  CoverStep SeatActive();
  // A key, a button, or the pointer beyond its slack, over a cover.
  CoverStep PersonArrived();

 private:
  bool waitsForIdle_;
  bool covered_;
};

}  // namespace tobrelle::visual
