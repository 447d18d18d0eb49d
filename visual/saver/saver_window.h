#pragma once
// The visual program's one window: a borderless, topmost window over the primary display that draws
// paced frames while no message waits, and closes on a key, a mouse button, the loss of activation or
// a mouse move of more than 4 pixels.

#include <windows.h>

namespace tobrelle::visual {

// Registers the class, creates the window and runs the message loop; the result is the exit code.
int RunSaver(HINSTANCE instance);

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Draws one frame when rendering is set up and the password dialog is not showing.
void RenderIfReady();

}  // namespace tobrelle::visual
