#pragma once
// Whether the window system shows what is drawn into a child window that has an OpenGL pixel format.
// Windows does, whether or not the desktop is composed; Wine 8 shows nothing of such a window, neither
// its context's frames nor what GDI draws on it, and a device context of the window then reads back
// nothing either. The probe asks the platform itself, on a window of its own (a window's pixel format
// is set once for its life): a small child of `parent` is given an OpenGL pixel format, two colours are
// drawn into it through GDI and read back, and the window goes again. A pane that is hidden or covered
// at that moment reads back nothing too, which only takes the way that works everywhere.

#include <windows.h>

namespace tobrelle::preview {

bool ChildWindowShowsDrawing(HWND parent);

}  // namespace tobrelle::preview
