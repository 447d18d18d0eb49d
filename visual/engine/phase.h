#pragma once
// Phases of the veil waves and of the trail oscillators: radians kept in 0 ... 2 pi.

namespace tobrelle::visual {

// 2 pi as the float the phases are compared with and reduced by.
inline constexpr float kTwoPi = 6.2831855f;

// phase + step (s) x rate (rad/s), reduced by 2 pi once when it has passed 2 pi. A step long
// enough to carry the phase past 4 pi (a long pause between frames) leaves it above 2 pi; it
// comes back into range over the next frames, and cos() does not mind.
inline float AdvancePhase(float phase, float step, float rate) {
  phase += step * rate;
  if (phase > kTwoPi) phase -= kTwoPi;
  return phase;
}

}  // namespace tobrelle::visual
