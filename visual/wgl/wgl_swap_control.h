#pragma once
// Tear-free frames where the driver offers WGL_EXT_swap_control: each swap waits for the display's
// next refresh. The frame pacer holds the rate either way, so a driver without the extension, or one
// that refuses the interval, only shows frames as they come.

namespace tobrelle::visual {

// Asks for one refresh per swap (`wait`), or none, on the rendering context current on this thread. False
// when the driver does not offer swap control or refused it; nothing else changes then. Where one tick of
// the pacer swaps several windows, let one of them wait only: every swap that waits for a refresh holds
// back the windows drawn after it.
bool SetSwapsWaitForRefresh(bool wait);

}  // namespace tobrelle::visual
