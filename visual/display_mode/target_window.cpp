/*
 * Finds or makes the window that the frames go to and describes it in a TargetWindow. An existing
 * window, given by id, by the environment or as the root, is checked and watched but stays its
 * owner's; a window of the mode's own is created with its colormap and mapped. X reports errors
 * late, so the checks on an existing window pair a round trip to the server with TakeXErrorNote.
 * CloseTargetWindow undoes only what was created here.
 */
#include "visual/display_mode/target_window.h"

#include <cstdio>
#include <cstdlib>

#include "visual/display_mode/x_errors.h"
#include "visual/glx/glx_render_platform.h"

namespace tobrelle::visual {
namespace {

std::string Hex(Window window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(window));
  return text;
}

std::optional<TargetWindow> OpenExistingWindow(Display* display, Window window, std::string& problem) {
  XWindowAttributes attributes{};
  XSync(display, False);
  // Drops a note left by earlier requests, which the XSync has just brought in, so that it is not
  // blamed on this window.
  TakeXErrorNote();
  if (XGetWindowAttributes(display, window, &attributes) == 0 || TakeXErrorNote()) {
    problem = "no window " + Hex(window) + " on this display";
    return std::nullopt;
  }
  // A window's visual is fixed when it is created, so GLX has to manage with this one or the
  // window is refused.
  const std::optional<XVisualInfo> visual = UsableGlxVisual(display, XVisualIDFromVisual(attributes.visual));
  if (!visual) {
    problem = "window " + Hex(window) + " has no visual that GLX can draw double-buffered RGBA into";
    return std::nullopt;
  }
  // Only the structure events: this client's selection adds to the owner's and takes nothing from it.
  XSelectInput(display, window, StructureNotifyMask);
  // XSelectInput has no reply: if the window went away after its attributes were read, only this
  // round trip shows it.
  XSync(display, False);
  if (TakeXErrorNote()) {
    problem = "no window " + Hex(window) + " on this display";
    return std::nullopt;
  }
  TargetWindow target;
  target.window = window;
  target.visual = *visual;
  target.width = attributes.width;
  target.height = attributes.height;
  return target;
}

std::optional<TargetWindow> OpenOwnWindow(Display* display, std::string& problem) {
  const int screen = DefaultScreen(display);
  const std::optional<XVisualInfo> visual = ChooseGlxVisual(display, screen);
  if (!visual) {
    problem = "no GLX visual with 8-bit RGBA and a back buffer on this display";
    return std::nullopt;
  }
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes attributes{};
  // The chosen visual may differ from the root's, and then the server refuses a window without a
  // matching colormap and a border pixel of its own.
  attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  attributes.event_mask = KeyPressMask | StructureNotifyMask;
  TargetWindow target;
  target.own = true;
  target.visual = *visual;
  target.colormap = attributes.colormap;
  target.width = kOwnWindowWidth;
  target.height = kOwnWindowHeight;
  target.window = XCreateWindow(display, root, 0, 0, kOwnWindowWidth, kOwnWindowHeight, 0, visual->depth,
                                InputOutput, visual->visual, CWColormap | CWBackPixel | CWBorderPixel | CWEventMask,
                                &attributes);
  XStoreName(display, target.window, kOwnWindowTitle);
  XClassHint hint{};
  hint.res_name = const_cast<char*>("tobrelle");
  hint.res_class = const_cast<char*>("Tobrelle");
  XSetClassHint(display, target.window, &hint);
  target.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, target.window, &target.deleteWindow, 1);
  // StructureNotifyMask was set at creation, so the MapNotify that starts the drawing is not
  // missed.
  XMapWindow(display, target.window);
  return target;
}

}  // namespace

std::optional<TargetWindow> OpenTargetWindow(Display* display, const ModeOptions& options, std::string& problem) {
  switch (options.target) {
    case ModeTarget::kWindowId:
      return OpenExistingWindow(display, options.windowId, problem);
    case ModeTarget::kRoot: {
      // The daemon starts its modes with -root and names its own window here.
      const char* daemonWindow = std::getenv("XSCREENSAVER_WINDOW");
      // Set but empty counts as not set, and the root window is used.
      if (daemonWindow != nullptr && *daemonWindow != '\0') {
        const std::optional<std::uint32_t> id = ParseWindowId(daemonWindow);
        if (!id) {
          problem = std::string("XSCREENSAVER_WINDOW is no window id: '") + daemonWindow + "'";
          return std::nullopt;
        }
        return OpenExistingWindow(display, *id, problem);
      }
      return OpenExistingWindow(display, DefaultRootWindow(display), problem);
    }
    case ModeTarget::kOwnWindow:
      break;
  }
  return OpenOwnWindow(display, problem);
}

// Call it once the rendering on the window has been torn down. For an existing window it does
// nothing.
void CloseTargetWindow(Display* display, const TargetWindow& target) {
  if (!target.own) return;
  XDestroyWindow(display, target.window);
  XFreeColormap(display, target.colormap);
  XSync(display, False);
}

}  // namespace tobrelle::visual
