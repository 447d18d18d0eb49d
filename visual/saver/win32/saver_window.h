#pragma once
// The visual program's windows: a borderless, topmost window over each monitor (over the primary display
// alone on a desktop of one), each with an animation of its own, drawn in paced frames while no message
// waits and while anyone can see them. A key, a mouse button, the loss of activation or a mouse move of
// more than 4 pixels on any of them closes them all.

#include <windows.h>

namespace tobrelle::visual {

// Registers the class, creates the windows and runs the message loop; the result is the exit code. Each
// window is an object of its own, found from its handle; the saver as a whole lives for this call.
int RunSaver(HINSTANCE instance);

}  // namespace tobrelle::visual
