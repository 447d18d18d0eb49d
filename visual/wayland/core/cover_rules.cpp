/*
 * Judges seat input and decides what happens to the covers. InputRules tells a person's input from
 * the rest, leaving motion to PointerTravel, and CoverSchedule turns an accepted input or the
 * seat's idleness into a step, with covered_ keeping steps from repeating.
 */
#include "visual/wayland/core/cover_rules.h"

namespace tobrelle::visual {

bool PointerTravel::MovedTo(std::uintptr_t surface, double x, double y) {
  if (!started_) {
    started_ = true;
    surface_ = surface;
    x_ = x;
    y_ = y;
    return false;
  }
  if (surface != surface_) return true;
  const double dx = x - x_;
  const double dy = y - y_;
  // Squared distances are compared: a move of 3 by 2 pixels gives 13, within 16, while 4 by 1
  // gives 17 and counts. The starting point is not updated, so slow drift adds up.
  return dx * dx + dy * dy > kPointerSlackPixels * kPointerSlackPixels;
}

bool InputRules::PersonArrived(SeatInput input, std::uintptr_t surface, double x, double y) {
  switch (input) {
    case SeatInput::KeyPressed:
    case SeatInput::ButtonPressed:
    case SeatInput::Scrolled:
    case SeatInput::TouchDown:
    case SeatInput::TabletToolDown:
      return true;
    case SeatInput::PointerMoved:
      return travel_.MovedTo(surface, x, y);
    case SeatInput::Ended:
      return false;
  }
  return false;
}

CoverStep CoverSchedule::SeatIdle() {
  if (!waitsForIdle_ || covered_) return CoverStep::Nothing;
  covered_ = true;
  return CoverStep::Cover;
}

CoverStep CoverSchedule::SeatActive() { return CoverStep::Nothing; }

CoverStep CoverSchedule::PersonArrived() {
  if (!covered_) return CoverStep::Nothing;
  // Without an idle wait covered_ stays true, so a further input answers End again.
  if (!waitsForIdle_) return CoverStep::End;
  covered_ = false;
  return CoverStep::Uncover;
}

}  // namespace tobrelle::visual
