#pragma once
// A wait on the performance counter's ticks as a waitable timer's due time.

#include <cstdint>

namespace tobrelle::visual {

// The relative due time for a wait of `ticks` of a counter that runs at `ticksPerSecond`: negative, in
// units of 100 ns, as SetWaitableTimer takes a relative time. Rounded up, so that the timer never fires
// before the frame is due (an early wake would only find it not yet due and wait again); 0 ticks give
// 0, which signals at once. A counter rate of 0 reads as "due now".
std::int64_t WaitableTimerDueTime(std::uint64_t ticks, std::uint64_t ticksPerSecond);

}  // namespace tobrelle::visual
