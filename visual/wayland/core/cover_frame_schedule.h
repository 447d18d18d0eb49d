#pragma once
// When a cover draws its next frame: once the compositor has asked for one (wl_surface.frame's done,
// which it sends at each refresh of the output the surface is shown on, and not at all while it shows
// the surface nowhere) and once the pace of -delay allows it. So each output gets frames at its own
// refresh, none are drawn that no one sees, and -delay stays an upper bound on the rate: the default
// 60 frames a second, or with -delay 0 every frame the compositor asks for.

#include <cstdint>
#include <optional>

#include "visual/pacing/frame_pacer.h"

namespace tobrelle::visual {

class CoverFrameSchedule {
 public:
  // `delayUs` as -delay gives it: nothing for 60 frames a second.
  explicit CoverFrameSchedule(std::optional<std::uint32_t> delayUs);

  // The cover's first frame (after its set-up, at any size) is drawn at `nowUs` without being asked for:
  // it is what shows the surface.
  void FirstFrameDrawn(std::uint64_t nowUs);
  // The compositor asked for the next frame.
  void CompositorAsked() { asked_ = true; }
  // Whether a frame is to be drawn now; when it is, its start is counted at `nowUs` and the next frame
  // waits to be asked for again.
  bool DrawNow(std::uint64_t nowUs);
  // Microseconds from `nowUs` until DrawNow will say yes without another word from the compositor:
  // 0 when a frame is to be drawn now, UINT64_MAX while no frame is asked for.
  std::uint64_t MicrosecondsUntilDue(std::uint64_t nowUs) const;

 private:
  FramePacer pacer_;
  bool asked_ = false;
};

}  // namespace tobrelle::visual
