#pragma once
// When the next frame is due, on a steady schedule of a monotonic tick counter.
//
// The schedule is a grid: frame k is due at origin + k * period, the period being a rational number of
// ticks (numerator / denominator), so that 60 frames a second from a 10 MHz or 3.579545 MHz counter, or a
// delay in microseconds, all keep their rate exactly instead of drifting by the rounding of one period.
// A frame that starts late does not pull the grid along, and frames missed while late are skipped, not
// caught up in a burst: the next frame is due at the first grid point at least half a period after the
// late one started.
//
// Ticks are read as an unsigned counter that may wrap; every comparison is made on the difference of two
// readings, so a wrap in the middle of a run changes nothing. A reading before the frame that started
// last (a clock that went backwards), or one several periods past the due time (a machine that slept),
// restarts the grid at that reading.

#include <cstdint>

namespace tobrelle::visual {

class FramePacer {
 public:
  // `periodNumerator / periodDenominator` ticks between frames. A zero numerator (or denominator) paces
  // nothing: every frame is due at once.
  FramePacer(std::uint64_t periodNumerator, std::uint64_t periodDenominator);

  // Ticks from `now` until the next frame is due; 0 when it is due now (or overdue).
  std::uint64_t TicksUntilDue(std::uint64_t now) const;

  // A frame starts at `now`; the next one becomes due at the first grid point half a period or more after it.
  void FrameStarted(std::uint64_t now);

 private:
  void Advance();  // moves the due time on by one period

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
