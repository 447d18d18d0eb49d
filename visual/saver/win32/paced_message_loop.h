#pragma once
// The visual program's message loop. Every message is handled as soon as it arrives; between
// messages the thread sleeps until the next frame is due, then draws it. Each window's frames follow a
// steady schedule of its own from the performance counter, one per refresh of its monitor (or 60 a
// second): a fast machine spends most of its time asleep instead of drawing hundreds of frames a second.
// With no frame due at all (no one can see the saver) the thread sleeps until the next message.

#include <cstdint>
#include <optional>

namespace tobrelle::visual {

// What the loop paces, in ticks of the performance counter.
class PacedFrames {
 public:
  virtual ~PacedFrames() = default;
  // Draws every frame due at `now`; true when any was drawn.
  virtual bool DrawDueFrames(std::uint64_t now) = 0;
  // Ticks from `now` until the next frame is due; nothing when no frame is due until a message changes that.
  virtual std::optional<std::uint64_t> TicksUntilNextFrame(std::uint64_t now) const = 0;
};

// Runs until WM_QUIT and returns its wParam.
int RunPacedMessageLoop(PacedFrames& frames);

}  // namespace tobrelle::visual
