#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

namespace {

// How far `later` lies after `earlier` on a wrapping counter, as a signed distance.
std::int64_t Distance(std::uint64_t earlier, std::uint64_t later) {
  return static_cast<std::int64_t>(later - earlier);
}

}  // namespace

FramePacer::FramePacer(std::uint64_t periodNumerator, std::uint64_t periodDenominator)
    : numerator_(periodDenominator == 0 ? 0 : periodNumerator),
      denominator_(periodDenominator == 0 ? 1 : periodDenominator),
      wholeTicks_(numerator_ / denominator_),
      fractionTicks_(numerator_ % denominator_) {}

std::uint64_t FramePacer::TicksUntilDue(std::uint64_t now) const {
  if (!started_ || numerator_ == 0) return 0;
  if (Distance(lastStart_, now) < 0) return 0;  // the clock went backwards: draw now, the grid restarts then
  // The due time rounded up to a whole tick, so that a wait of this length never wakes early.
  const std::uint64_t due = dueTicks_ + (dueFraction_ > 0 ? 1 : 0);
  const std::int64_t remaining = Distance(now, due);
  return remaining > 0 ? static_cast<std::uint64_t>(remaining) : 0;
}

void FramePacer::Advance() {
  dueTicks_ += wholeTicks_;
  dueFraction_ += fractionTicks_;
  if (dueFraction_ >= denominator_) {
    dueFraction_ -= denominator_;
    ++dueTicks_;
  }
}

void FramePacer::FrameStarted(std::uint64_t now) {
  const bool backwards = started_ && Distance(lastStart_, now) < 0;
  const bool first = !started_;
  started_ = true;
  lastStart_ = now;
  if (numerator_ == 0) return;
  if (first || backwards) {
    RestartAt(now);
    return;
  }
  // How late this frame starts after its due time, exactly, in units of 1/denominator of a tick (negative
  // when the caller drew ahead of the schedule). Late by more than several periods the subtraction is not
  // made in 64 bits: a frame that late restarts the grid anyway.
  const std::int64_t lateTicks = Distance(dueTicks_, now);
  if (lateTicks > static_cast<std::int64_t>(wholeTicks_ + 1)) {
    RestartAt(now);
    return;
  }
  const std::int64_t late = lateTicks * static_cast<std::int64_t>(denominator_) - static_cast<std::int64_t>(dueFraction_);
  if (late < 0) return;  // early: the due frame stays where it was
  // On time or late by less than a period: the next grid point, so that the rate holds however late the
  // wakes come. Late by a whole period or more, the grid begins again at this frame (the missed slots are
  // skipped, not caught up); on a machine slower than the rate the frames then follow each other as fast
  // as it draws.
  if (late >= static_cast<std::int64_t>(numerator_)) {
    RestartAt(now);
    return;
  }
  Advance();
}

void FramePacer::RestartAt(std::uint64_t now) {
  dueTicks_ = now;
  dueFraction_ = 0;
  Advance();
}

}  // namespace tobrelle::visual
