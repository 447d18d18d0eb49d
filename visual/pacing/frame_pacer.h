#pragma once
// When the next frame is due, on a steady schedule of a monotonic tick counter.
//
// The schedule is a grid: frame k is due at origin + k * period, the period being a rational number of
// ticks (numerator / denominator), so that 60 frames a second from a 10 MHz or 3.579545 MHz counter, or a
// delay in microseconds, all keep their rate exactly instead of drifting by the rounding of one period.
// A frame that starts late by less than a period does not pull the grid along: the next one is due at the
// next grid point, sooner than a period later, so a late wake (a coarse system timer, a busy machine)
// costs that frame its time, never the rate. Only a frame later than a whole period begins the grid again
// at its own start, so that frames missed while late are skipped rather than caught up in a burst, and a
// machine slower than the rate draws as fast as it can without waiting for a slot far ahead.
//
// Ticks are read as an unsigned counter that may wrap; every comparison is made on the difference of two
// readings, so a wrap in the middle of a run changes nothing. A reading before the frame that started
// last (a clock that went backwards) restarts the grid at that reading too.

#include <cstdint>

namespace tobrelle::visual {

class FramePacer {
 public:
  // `periodNumerator / periodDenominator` ticks between frames. A zero numerator (or denominator) paces
  // nothing: every frame is due at once.
  FramePacer(std::uint64_t periodNumerator, std::uint64_t periodDenominator);

  // Ticks from `now` until the next frame is due; 0 when it is due now (or overdue).
  std::uint64_t TicksUntilDue(std::uint64_t now) const;

  // A frame starts at `now`; the next one becomes due one period later on the grid, or on a new grid.
  void FrameStarted(std::uint64_t now);

 private:
  void Advance();  // moves the due time on by one period
  void RestartAt(std::uint64_t now);

  std::uint64_t numerator_;
  std::uint64_t denominator_;
  std::uint64_t wholeTicks_;     // the period's whole ticks
  std::uint64_t fractionTicks_;  // and the rest, in 1/denominator of a tick
  bool started_{false};
  std::uint64_t lastStart_{0};    // tick reading of the frame that started last
  std::uint64_t dueTicks_{0};     // when the next frame is due: whole ticks
  std::uint64_t dueFraction_{0};  // and 1/denominator parts of a tick, below denominator_
};

}  // namespace tobrelle::visual
