// Tobrelle.dll: an ordinary Windows program shipped under a .dll name. Its command line has no effect:
// it always runs full screen.

#include <windows.h>

#include "visual/saver/win32/saver_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return tobrelle::visual::RunSaver(instance); }
