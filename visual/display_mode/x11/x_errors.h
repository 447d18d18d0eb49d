#pragma once
// Xlib reports a failed request to one process-wide handler, by default one that ends the program.
// Ours only notes that an error came, so that a window gone from under us (destroyed by its owner,
// or a wrong -window-id) is an outcome the program handles rather than a crash.

#include <X11/Xlib.h>

namespace tobrelle::visual {

void InstallXErrorNote();
// Whether an error arrived since the last call; clears the note.
bool TakeXErrorNote();

// Whether `window` exists on the server now (a round trip).
bool XWindowExists(Display* display, Window window);

}  // namespace tobrelle::visual
