"""The display mode's end-to-end harness: an Xvfb server of the test's own, the programs started on
it, windows the test makes itself (through Xlib, as any X client would), and screenshots as bytes.

An XSession is a DisplaySession (tests/harness/display_session.py), as the Wine harness's session is: it
stops what it started, by process id, when it closes, even after a failed test, and what it started ends
with the test process if that is killed. Tests wait with the harness's `wait_until` (tests/harness/bounds.py),
whose bounds stretch for a slow machine (TOBRELLE_TIME_SCALE).
"""

import ctypes
import os
import shutil
import tempfile

from display_session import DisplaySession, start_in_own_group
from linux_programs import Program


def crop(rgb, width, x, y, w, h):
    rows = [rgb[((y + r) * width + x) * 3:((y + r) * width + x + w) * 3] for r in range(h)]
    return b"".join(rows)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33


class Xlib:
    """The few Xlib calls a test needs to own windows on the session's display."""

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XCreateSimpleWindow.restype = ctypes.c_ulong
        self.lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                                 ctypes.c_ulong]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        for name, args in [("XMapWindow", [ctypes.c_ulong]), ("XDestroyWindow", [ctypes.c_ulong]),
                           ("XResizeWindow", [ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]),
                           ("XSync", [ctypes.c_int]), ("XCloseDisplay", [])]:
            getattr(self.lib, name).argtypes = [ctypes.c_void_p, *args]
        self.lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                        ctypes.POINTER(_XEvent)]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open {display}")

    def create_window(self, x, y, width, height):
        """A mapped black window on the root window (and so of the root's visual)."""
        window = self.lib.XCreateSimpleWindow(self.display, self.lib.XDefaultRootWindow(self.display), x, y,
                                              width, height, 0, 0, 0)
        self.lib.XMapWindow(self.display, window)
        self.lib.XSync(self.display, 0)
        return window

    def resize(self, window, width, height):
        self.lib.XResizeWindow(self.display, window, width, height)
        self.lib.XSync(self.display, 0)

    def destroy(self, window):
        self.lib.XDestroyWindow(self.display, window)
        self.lib.XSync(self.display, 0)

    def ask_to_close(self, window):
        """What a window manager sends when its close button is clicked: WM_DELETE_WINDOW."""
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.lib.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.l[0] = self.lib.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.lib.XSync(self.display, 0)

    def close(self):
        if self.display:
            self.lib.XCloseDisplay(self.display)
            self.display = None


class XSession(DisplaySession):
    """An Xvfb display of the test's own; use it as a context manager."""

    def __init__(self, name, screen=(1024, 768), server_args=()):
        super().__init__(tempfile.mkdtemp(prefix=f"tobrelle-{name}-"), screen, server_args)
        self.x = None

    def open(self):
        super().open()
        self.x = Xlib(self.display)

    def close(self):
        self.stop_programs()
        if self.x is not None:
            self.x.close()
        self.stop_x_server()
        shutil.rmtree(self.dir, ignore_errors=True)

    def env(self, **extra):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("XAUTHORITY", None)
        env.pop("XSCREENSAVER_WINDOW", None)
        env.update(extra)
        return env

    def start(self, argv, env=None, preexec=None):
        """Starts `argv` on the display in a process group of its own that ends with the test process;
        `preexec` runs in the child after that, before the program."""
        out_path, err_path = self.numbered_paths(".out", ".err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            popen = start_in_own_group(argv, env or self.env(), out, err, preexec=preexec)
        return self.adopt(Program(popen, out_path, err_path))

    def screenshot(self, window="root"):
        """(width, height, RGB bytes) of a window as the server holds it."""
        info = self.tool("xwininfo", "-root" if window == "root" else "-id", *([] if window == "root" else [str(window)]))
        fields = dict(line.strip().split(":", 1) for line in info.stdout.splitlines() if ":" in line)
        width, height = int(fields["Width"]), int(fields["Height"])
        return width, height, self.x_image(window)

    def find_window(self, title):
        """The X window named exactly `title`, or None."""
        found = self.x_windows_named(title)
        return found[0] if found else None
