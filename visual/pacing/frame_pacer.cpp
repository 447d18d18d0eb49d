#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

namespace {

// How far `later` lies after `earlier` on a wrapping counter, as a signed distance.
std::int64_t Distance(std::uint64_t earlier, std::uint64_t later) {
  return static_cast<std::int64_t>(later - earlier);
}

// Late by more than this many periods (a machine that slept, a debugger that stopped the program), the
// grid is not walked forward slot by slot but begun again at the late frame.
constexpr std::int64_t kPeriodsBeforeRestart = 4;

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
  const bool restart = !started_ || Distance(lastStart_, now) < 0 ||
                       Distance(dueTicks_, now) > kPeriodsBeforeRestart * static_cast<std::int64_t>(wholeTicks_ + 1);
  started_ = true;
  lastStart_ = now;
  if (numerator_ == 0) return;
  if (restart) {
    dueTicks_ = now;
    dueFraction_ = 0;
    Advance();
    return;
  }
  // The first grid point at least half a period after `now`: the next one when this frame was on time (or
  // early, when the caller drew ahead of the schedule), a later one when it was late, so that a late frame
  // is never followed at once by another. Compared exactly, in units of 1/denominator of a tick.
  auto aheadOfNow = [&] {
    return Distance(now, dueTicks_) * static_cast<std::int64_t>(denominator_) + static_cast<std::int64_t>(dueFraction_);
  };
  while (2 * aheadOfNow() < static_cast<std::int64_t>(numerator_)) Advance();
}

}  // namespace tobrelle::visual
