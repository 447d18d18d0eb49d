"""The display mode's end-to-end harness: an Xvfb server of the test's own, the programs started on
it, windows the test makes itself (through Xlib, as any X client would), and screenshots as bytes.

An XSession stops what it started, by process id, when it closes, even after a failed test, and what it
started ends with the test process if that is killed. The X server and the bounds on waiting (stretched
for a slow machine, TOBRELLE_TIME_SCALE) are the Wine harness's own (tests/harness).
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import x_servers
from bounds import bound
from lifetime import die_with_parent, watchdog


def program_path(name):
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(f"{name} is not set: run this test through ctest")
    return value


def wait_until(predicate, timeout, what):
    """Polls `predicate` until it gives something true; the bound (stretched for a slow machine) only keeps a
    broken run finite."""
    deadline = time.monotonic() + bound(timeout)
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"not within {bound(timeout):.1f} s: {what}")
        time.sleep(0.05)


def lit_fraction(rgb, threshold=60):
    """The share of pixels with a channel above `threshold`."""
    pixels = len(rgb) // 3
    lit = sum(1 for i in range(0, len(rgb), 3) if max(rgb[i], rgb[i + 1], rgb[i + 2]) > threshold)
    return lit / pixels if pixels else 0.0


def crop(rgb, width, x, y, w, h):
    rows = [rgb[((y + r) * width + x) * 3:((y + r) * width + x + w) * 3] for r in range(h)]
    return b"".join(rows)


def render_offscreen(renderer, seed, width, height, frames, step_ms, directory, look=()):
    """tobrelle-render's frame as RGB bytes; `look` holds look options and their values ("--veils", "1")."""
    path = os.path.join(directory, f"render-{seed}-{width}x{height}-{frames}-{'-'.join(look)}.png")
    subprocess.run([renderer, "--seed", str(seed), "--size", f"{width}x{height}", "--frames", str(frames),
                    "--step-ms", str(step_ms), *look, "--out", path], check=True, timeout=120)
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True,
                          timeout=bound(60)).stdout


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


class Program:
    """One program started on the session's display, in a process group of its own."""

    def __init__(self, popen, out_path, err_path):
        self.popen = popen
        self.out_path = out_path
        self.err_path = err_path

    @property
    def pid(self):
        return self.popen.pid

    def wait(self, timeout):
        """The exit code; fails when the program still runs after `timeout` seconds (stretched for a slow
        machine)."""
        try:
            return self.popen.wait(timeout=bound(timeout))
        except subprocess.TimeoutExpired:
            raise AssertionError(f"program {self.popen.args} still running after {bound(timeout):.1f} s") from None

    def stderr(self):
        with open(self.err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stdout(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        if self.popen.poll() is None:
            try:
                os.killpg(self.popen.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.popen.wait(timeout=10)
        watchdog().forget_group(self.popen.pid)


def launch(argv, env, output_stem, prepare, cwd=None):
    """Starts `argv` with `prepare` as its `preexec_fn` (which must give it a process group of its own), its
    output in `output_stem`.out and .err, and its group known to the watchdog."""
    out_path, err_path = output_stem + ".out", output_stem + ".err"
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        popen = subprocess.Popen(argv, env=env, stdout=out, stderr=err, stdin=subprocess.DEVNULL, preexec_fn=prepare,
                                 cwd=cwd)
    watchdog().add_group(popen.pid)
    return Program(popen, out_path, err_path)


class XSession:
    """An Xvfb display of the test's own; use it as a context manager."""

    def __init__(self, name, screen=(1024, 768), server_args=()):
        self.dir = tempfile.mkdtemp(prefix=f"tobrelle-{name}-")
        self.screen = screen
        self.server_args = list(server_args)
        self.display = None
        self.x_server = None
        self._programs = []
        self._counter = 0
        self.x = None

    def __enter__(self):
        try:
            self.x_server = x_servers.start_xvfb(self.screen, self.server_args)
            self.display = self.x_server.display
            self.x = Xlib(self.display)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for program in self._programs:
            program.stop()
        if self.x is not None:
            self.x.close()
        if self.x_server is not None:
            self.x_server.stop()
            self.x_server = None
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
        def prepare():
            die_with_parent()
            if preexec is not None:
                preexec()

        self._counter += 1
        program = launch(argv, env or self.env(), os.path.join(self.dir, f"{self._counter:02d}"), prepare)
        self._programs.append(program)
        return program

    def tool(self, *argv, check=True):
        return subprocess.run(list(argv), env=self.env(), capture_output=True, text=True, check=check,
                              timeout=bound(30))

    def screenshot(self, window="root"):
        """(width, height, RGB bytes) of a window as the server holds it."""
        info = self.tool("xwininfo", "-root" if window == "root" else "-id", *([] if window == "root" else [str(window)]))
        fields = dict(line.strip().split(":", 1) for line in info.stdout.splitlines() if ":" in line)
        width, height = int(fields["Width"]), int(fields["Height"])
        rgb = subprocess.run(["import", "-display", self.display, "-window", str(window), "-depth", "8", "rgb:-"],
                             capture_output=True, check=True, timeout=bound(60)).stdout
        return width, height, rgb

    def find_window(self, title):
        r = self.tool("xdotool", "search", "--name", f"^{title}$", check=False)
        ids = r.stdout.split()
        return int(ids[0]) if ids else None

    def focus(self, window):
        self.tool("xdotool", "windowfocus", "--sync", str(window))

    def key(self, *keys):
        self.tool("xdotool", "key", *keys)
