/*
 * Tracks whether the outputs are covered and answers seat events with the step to take. With an
 * idle wait, both the seat's activity and a person's input uncover; whichever comes first clears
 * covered_, so the other then yields kNothing.
 */
#include "visual/wayland/cover_rules.h"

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
  // Exactly 4 pixels is still within the slack, since 16 is not greater than 16.
  return dx * dx + dy * dy > kPointerSlackPixels * kPointerSlackPixels;
}

CoverStep CoverSchedule::SeatIdle() {
  if (!waitsForIdle_ || covered_) return CoverStep::kNothing;
  covered_ = true;
  return CoverStep::kCover;
}

CoverStep CoverSchedule::SeatActive() {
  if (!waitsForIdle_ || !covered_) return CoverStep::kNothing;
  covered_ = false;
  return CoverStep::kUncover;
}

CoverStep CoverSchedule::PersonArrived() {
  if (!covered_) return CoverStep::kNothing;
  if (!waitsForIdle_) return CoverStep::kEnd;
  covered_ = false;
  return CoverStep::kUncover;
}

}  // namespace tobrelle::visual
