/*
 * Keeps one process-wide flag, set by the installed handler and cleared by whoever takes it.
 */
#include "visual/display_mode/x11/x_errors.h"

namespace tobrelle::visual {
namespace {

bool g_errorNoted = false;

int NoteXError(Display*, XErrorEvent*) {
  g_errorNoted = true;
  return 0;
}

}  // namespace

void InstallXErrorNote() { XSetErrorHandler(NoteXError); }

bool TakeXErrorNote() {
  const bool noted = g_errorNoted;
  g_errorNoted = false;
  return noted;
}

bool XWindowExists(Display* display, Window window) {
  XSync(display, False);
  // An earlier error is set aside and put back at the end for the caller; one raised by this check
  // is dropped.
  const bool earlier = TakeXErrorNote();
  XWindowAttributes attributes{};
  const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
  XSync(display, False);
  TakeXErrorNote();
  if (earlier) g_errorNoted = true;
  return exists;
}

}  // namespace tobrelle::visual
