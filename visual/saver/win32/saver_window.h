#pragma once
// The visual program's windows: a borderless, topmost window over each monitor (over the primary display
// alone on a desktop of one), each with an animation of its own, drawn in paced frames while no message
// waits. A key, a mouse button, the loss of activation or a mouse move of more than 4 pixels on any of
// them closes them all.

#include <windows.h>

namespace tobrelle::visual {

// Registers the class, creates the windows and runs the message loop; the result is the exit code.
int RunSaver(HINSTANCE instance);

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws one frame on every window whose rendering is set up, unless the password dialog is showing.
void RenderIfReady();

}  // namespace tobrelle::visual
