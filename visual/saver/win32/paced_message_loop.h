#pragma once
// The visual program's message loop. Every message is handled as soon as it arrives; between
// messages the thread sleeps until the next frame is due, then draws it. Frames follow a steady
// schedule of at most kSaverFramesPerSecond from the performance counter: the saver looks the same
// on every machine (its trails fade and turn once per frame), and a fast machine spends most of
// its time asleep instead of drawing hundreds of frames a second.

#include <cstdint>
#include <functional>

namespace tobrelle::visual {

inline constexpr std::uint64_t kSaverFramesPerSecond = 60;

// Runs until WM_QUIT and returns its wParam. `drawFrame` draws one frame of the whole saver, every
// window of it, and is called at most once per frame period.
int RunPacedMessageLoop(const std::function<void()>& drawFrame);

}  // namespace tobrelle::visual
