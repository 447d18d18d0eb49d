/*
 * Opens an existing window by id or creates one, and fills in a TargetWindow either way.
 * OpenTargetWindow picks the path: the two existing-window targets meet in OpenExistingWindow,
 * which checks the window, its visual and the event selection, while OpenOwnWindow first settles
 * visual and geometry and maps the new window last. Unusable windows or visuals end in `problem`;
 * a bad -visual or -geometry only warns and falls back. The existing-window checks rely on the
 * noting error handler being installed already, since Xlib's default one would end the program.
 */
#include "visual/display_mode/x11/target_window.h"

#include <X11/Xutil.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "visual/display_mode/x11/x_errors.h"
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
  // Errors from earlier requests are brought in and dropped first, so that a note found below
  // belongs to this window.
  XSync(display, False);
  TakeXErrorNote();
  if (XGetWindowAttributes(display, window, &attributes) == 0 || TakeXErrorNote()) {
    problem = "no window " + Hex(window) + " on this display";
    return std::nullopt;
  }
  // An InputOnly window reports its parent's visual but has no pixels: nothing drawn would be seen.
  if (attributes.c_class == InputOnly) {
    problem = "window " + Hex(window) + " is InputOnly: nothing can be drawn into it";
    return std::nullopt;
  }
  const std::optional<XVisualInfo> visual = UsableGlxVisual(display, XVisualIDFromVisual(attributes.visual));
  if (!visual) {
    problem = "window " + Hex(window) + " has no visual that GLX can draw double-buffered RGBA into";
    return std::nullopt;
  }
  // Only the structure and visibility events: this client's selection adds to the owner's and takes
  // nothing from it.
  XSelectInput(display, window, StructureNotifyMask | VisibilityChangeMask);
  // XSelectInput has no reply, so its error would surface only at some later call. The round trip
  // brings it in now, in case the window was destroyed after its attributes were read.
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
  // An unmapped window sleeps until its MapNotify. One mapped under an unmapped parent is drawn into:
  // its ancestors' mapping sends it no event to wake it.
  target.mapped = attributes.map_state != IsUnmapped;
  return target;
}

void Warn(const std::string& warning) { std::fprintf(stderr, "tobrelle: %s\n", warning.c_str()); }

// -visual as the other display modes take it: default (the screen's own, when GLX can draw into it),
// best (what GLX chooses), a visual class by name, or a visual id.
std::optional<XVisualInfo> OwnWindowVisual(Display* display, int screen, const std::optional<std::string>& wanted) {
  // No -visual at all means the same as "best".
  if (!wanted || strcasecmp(wanted->c_str(), "best") == 0) return ChooseGlxVisual(display, screen);
  if (strcasecmp(wanted->c_str(), "default") == 0) {
    const std::optional<XVisualInfo> own =
        UsableGlxVisual(display, XVisualIDFromVisual(DefaultVisual(display, screen)));
    return own ? own : ChooseGlxVisual(display, screen);
  }
  static constexpr struct {
    const char* name;
    int visualClass;
  } kClasses[] = {{"StaticGray", StaticGray},   {"GrayScale", GrayScale}, {"StaticColor", StaticColor},
                  {"PseudoColor", PseudoColor}, {"TrueColor", TrueColor}, {"DirectColor", DirectColor}};
  std::optional<XVisualInfo> found;
  // A number is tried as a visual id before the class names. An id that GLX cannot use matches no
  // class name either and ends in the warning below.
  if (const std::optional<std::uint32_t> id = ParseWindowId(*wanted)) {
    found = UsableGlxVisual(display, *id);
  }
  for (const auto& visualClass : kClasses) {
    if (found || strcasecmp(wanted->c_str(), visualClass.name) != 0) continue;
    XVisualInfo pattern{};
    pattern.screen = screen;
    pattern.c_class = visualClass.visualClass;
    int count = 0;
    XVisualInfo* all = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &pattern, &count);
    // The first visual of the class that passes the GLX check wins; the rest are not tried.
    for (int i = 0; i < count && !found; ++i) found = UsableGlxVisual(display, all[i].visualid);
    if (all != nullptr) XFree(all);
  }
  if (!found) {
    Warn("no visual '" + *wanted + "' that GLX can draw double-buffered RGBA into; using the default");
    return ChooseGlxVisual(display, screen);
  }
  return found;
}

// With XNegative or YNegative set in flags, x or y is an offset from the screen's right or bottom
// edge, and OpenOwnWindow turns it into a position.
struct Placement {
  int x = 0;
  int y = 0;
  unsigned width = kOwnWindowWidth;
  unsigned height = kOwnWindowHeight;
  int flags = 0;  // XParseGeometry's: which of the four were given
};

Placement ReadGeometry(const std::optional<std::string>& geometry) {
  Placement placement;
  if (!geometry) return placement;
  // XParseGeometry writes only the parts it finds, so "+100+50" keeps the default 1280 x 720.
  placement.flags = XParseGeometry(geometry->c_str(), &placement.x, &placement.y, &placement.width, &placement.height);
  // A zero width or height is refused here because XCreateWindow fails on it. The whole string is
  // then dropped, its position included.
  if (placement.flags == NoValue || ((placement.flags & (WidthValue | HeightValue)) != 0 &&
                                     (placement.width == 0 || placement.height == 0))) {
    Warn("bad value '" + *geometry + "' for -geometry; using the default");
    return Placement{};
  }
  return placement;
}

std::optional<TargetWindow> OpenOwnWindow(Display* display, const ModeOptions& options, std::string& problem) {
  const int screen = DefaultScreen(display);
  const std::optional<XVisualInfo> visual = OwnWindowVisual(display, screen, options.visual);
  if (!visual) {
    problem = "no GLX visual with 8-bit RGBA and a back buffer on this display";
    return std::nullopt;
  }
  const Window root = RootWindow(display, screen);
  XSetWindowAttributes attributes{};
  // The chosen visual can differ from the root's. Such a window needs a colormap of that visual
  // and a border pixel of its own, or XCreateWindow fails with BadMatch.
  attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  // Selected at creation, before the window is mapped, so its first MapNotify cannot be missed.
  attributes.event_mask = KeyPressMask | StructureNotifyMask | VisibilityChangeMask;
  Placement placement = ReadGeometry(options.geometry);
  // On a screen 1920 wide, "1280x720-10+0" gives x = -10 + 1920 - 1280 = 630, which leaves 10
  // pixels to the right of the window.
  if ((placement.flags & XNegative) != 0) placement.x += DisplayWidth(display, screen) - static_cast<int>(placement.width);
  if ((placement.flags & YNegative) != 0) placement.y += DisplayHeight(display, screen) - static_cast<int>(placement.height);
  TargetWindow target;
  target.own = true;
  target.visual = *visual;
  target.colormap = attributes.colormap;
  target.width = static_cast<int>(placement.width);
  target.height = static_cast<int>(placement.height);
  target.window = XCreateWindow(display, root, placement.x, placement.y, placement.width, placement.height, 0,
                                visual->depth, InputOutput, visual->visual,
                                CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
  // A place or size the user gave is the user's: the window manager is told to keep it.
  XSizeHints sizeHints{};
  sizeHints.x = placement.x;
  sizeHints.y = placement.y;
  sizeHints.width = target.width;
  sizeHints.height = target.height;
  if ((placement.flags & (XValue | YValue)) != 0) sizeHints.flags |= USPosition;
  if ((placement.flags & (WidthValue | HeightValue)) != 0) sizeHints.flags |= USSize;
  XSetWMNormalHints(display, target.window, &sizeHints);
  if (options.iconic) {
    XWMHints wmHints{};
    wmHints.flags = StateHint;
    wmHints.initial_state = IconicState;
    XSetWMHints(display, target.window, &wmHints);
  }
  XStoreName(display, target.window, options.title ? options.title->c_str() : kOwnWindowTitle);
  XClassHint hint{};
  // XClassHint has non-const members, but XSetClassHint only reads the strings, so the casts are
  // harmless.
  hint.res_name = const_cast<char*>(options.resourceName ? options.resourceName->c_str() : "tobrelle");
  hint.res_class = const_cast<char*>("Tobrelle");
  XSetClassHint(display, target.window, &hint);
  target.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // With this protocol set, the window manager sends a message when the close button is pressed
  // instead of cutting the connection.
  XSetWMProtocols(display, target.window, &target.deleteWindow, 1);
  // Mapping comes after all the hints, because a window manager reads them when it takes the
  // window over.
  XMapWindow(display, target.window);
  return target;
}

}  // namespace

std::optional<TargetWindow> OpenTargetWindow(Display* display, const ModeOptions& options, std::string& problem) {
  switch (options.target) {
    case ModeTarget::WindowId:
      return OpenExistingWindow(display, options.windowId, problem);
    case ModeTarget::Root: {
      // The daemon starts its modes with -root and names its own window here.
      const char* daemonWindow = std::getenv("XSCREENSAVER_WINDOW");
      // An empty variable counts as unset and leads to the root window. One that holds something
      // other than an id is a failure, not a reason to draw on the root.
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
    case ModeTarget::OwnWindow:
      break;
  }
  return OpenOwnWindow(display, options, problem);
}

// "800x600+100+50" gives "800x600+900+50"; with no geometry the result is "1280x720+1280+0".
std::string BesideOwnWindow(const std::optional<std::string>& geometry) {
  const Placement first = ReadGeometry(geometry);
  return std::to_string(first.width) + "x" + std::to_string(first.height) + "+" +
         std::to_string(first.x + static_cast<int>(first.width)) + "+" + std::to_string(first.y);
}

void CloseTargetWindow(Display* display, const TargetWindow& target) {
  if (!target.own) return;
  // The window goes before the colormap it uses, and the XSync waits until the server has handled
  // both requests.
  XDestroyWindow(display, target.window);
  XFreeColormap(display, target.colormap);
  XSync(display, False);
}

}  // namespace tobrelle::visual
