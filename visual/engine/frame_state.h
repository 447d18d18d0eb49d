#pragma once
// What the frame routine keeps from one frame to the next. Zero at start; never reset.

#include <array>
#include <cstdint>

namespace tobrelle::visual {

struct FrameState {
  bool started = false;             // the first frame has run
  std::uint32_t lastClock = 0;      // milliseconds, the clock reading of the previous frame
  float frameStep = 0.0f;           // seconds between the last two frames
  float trailBrightness = 0.0f;     // grey level dimming the trail image on every pass
  std::array<float, 4> motionPhase{};    // radians: spin, shift x, shift y, shift z
  std::array<float, 3> envelopePhase{};  // radians
};

}  // namespace tobrelle::visual
