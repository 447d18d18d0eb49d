"""The Wine session: the real Windows programs under Wine, on an X display of their own, driven as a person
would.

A WineSession is a DisplaySession (display_session.py, shared with the display mode's harness): it owns an X
server on a free display number and the Windows processes it launches, and beyond those the wineserver of
the test's prefix. It stops them again by process id when it closes, even when the test failed half-way,
and they end with the test process if that is killed (lifetime.py).

The prefix itself is made once per test run (make_prefix.py, the CTest fixture "wine_prefix"); each test runs in
a copy of its own (own_prefix.py), so that tests in separate prefixes can run side by side.

Every bound on waiting is a bound for failing, never a pace for passing (bounds.py).
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from bounds import bound, slow_machine_factor, wait_until
from display_session import DisplaySession, StartedProgram, start_in_own_group
from lifetime import watchdog
from media import ASOUND_NO_DEVICE, asound_capture, loud_seconds, read_image


def _env_path(name, default=None):
    value = os.environ.get(name, default)
    if value is None:
        raise unittest.SkipTest(f"{name} is not set: run this test through ctest")
    return value


def prepare_standalone(root, name):
    """For scripts run outside CTest (benchmarks): the project's own folders, and a prefix made once."""
    os.environ.setdefault("TOBRELLE_DIST_DIR", os.path.join(root, "dist"))
    os.environ.setdefault("TOBRELLE_WIN64_BUILD_DIR", os.path.join(root, "build", "win64"))
    os.environ.setdefault("TOBRELLE_WINE_PREFIX", os.path.join(root, "build", f"{name}-prefix"))
    os.environ.setdefault("TOBRELLE_WORK_DIR", os.path.join(root, "build", f"{name}-work"))
    if not os.path.exists(os.path.join(os.environ["TOBRELLE_WINE_PREFIX"], "system.reg")):
        # The prefix maker imports the harness as the tests do: from tests/wine and tests/harness.
        here = os.path.dirname(os.path.abspath(__file__))
        path = os.pathsep.join([here, os.path.join(os.path.dirname(here), "harness"), os.environ.get("PYTHONPATH", "")])
        subprocess.run([sys.executable, os.path.join(here, "make_prefix.py")], check=True,
                       env={**os.environ, "PYTHONPATH": path})


def dist_path(*parts):
    """A file of `make dist`'s output folder (Tobrelle.dll, Tobrelle.scr)."""
    return os.path.join(_env_path("TOBRELLE_DIST_DIR"), *parts)


def win64_build_path(*parts):
    """A file of the Windows build folder (test helper programs that never ship)."""
    return os.path.join(_env_path("TOBRELLE_WIN64_BUILD_DIR"), *parts)


def test_program(folder, name, build_dir=None):
    """A Windows test program of `folder` (a subsystem's folder, "shell/toolkit"): every one is built from
    that folder's tests/windows into the same place of the Windows build (`build_dir`, the x64 one unless
    given)."""
    build = build_dir or _env_path("TOBRELLE_WIN64_BUILD_DIR")
    return os.path.join(build, *folder.split("/"), "tests", "windows", name)


def work_dir():
    path = _env_path("TOBRELLE_WORK_DIR", os.path.join(tempfile.gettempdir(), "tobrelle-wine-work"))
    os.makedirs(path, exist_ok=True)
    return path


def prefix_dir():
    return _env_path("TOBRELLE_WINE_PREFIX")


def probe_path():
    # The harness's own Windows program, in its own windows folder (the harness is test code itself).
    return win64_build_path("tests", "wine", "windows", "tobrelle-probe.exe")


# "c" is an English system too, whose C library knows its character set: en_US.UTF-8 is not generated on
# these machines, and Wine then cannot name a file outside ASCII (creating "é.txt" fails).
LOCALES = {"ja": "ja_JP.UTF-8", "en": "en_US.UTF-8", "c": "C.UTF-8"}


def wine_environment(prefix, home, display=None, locale="ja", wine_debug="-all", extra=None):
    """The environment of Wine's processes for one session: this process's, the session's prefix, home,
    display and language, and `extra` (variables the test gives its programs) over all of them."""
    env = dict(os.environ)
    env.update(
        WINEPREFIX=prefix,
        WINEDEBUG=wine_debug,
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
        HOME=home,
        LANG=LOCALES[locale],
        LC_ALL=LOCALES[locale],
    )
    if display is not None:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    env.pop("XAUTHORITY", None)
    env.update(extra or {})
    return env



class WindowInfo:
    def __init__(self, data):
        self.hwnd = data["hwnd"]
        self.cls = data["cls"]
        self.title = data["title"]
        self.rect = tuple(data["rect"])
        self.client = tuple(data["client"])
        self.style = data["style"]
        self.exstyle = data["exstyle"]
        self.visible = data["visible"]
        self.pid = data["pid"]
        self.parent = data["parent"]

    @property
    def width(self):
        return self.rect[2] - self.rect[0]

    @property
    def height(self):
        return self.rect[3] - self.rect[1]

    def __repr__(self):
        return f"WindowInfo({self.title!r}, cls={self.cls!r}, rect={self.rect}, visible={self.visible})"


class WineProcess(StartedProgram):
    """One Windows program started under Wine. Its process group is ours to stop.

    Now and then, on a busy machine, Wine's loader fails to take a program as the process's image and hands
    the file to start.exe instead, which knows no program for it and ends ("ShellExecuteEx" failed). Such a
    start never ran the program at all, so the harness starts it once more, in the same WineProcess.
    """

    def __init__(self, popen, name, log_path, launch=None):
        super().__init__(popen)
        self.name = name
        self.log_path = log_path
        self._launch = launch  # (log path) -> a new Popen of the same command
        self._started_again = False

    def loader_gave_up(self):
        """The program never ran: Wine's loader handed it to start.exe, which failed."""
        if self.popen.poll() in (None, 0):
            return False
        try:
            with open(self.log_path, "rb") as f:
                return b"ShellExecuteEx" in f.read()
        except OSError:
            return False

    def lost_its_wineserver(self):
        """Wine's client lost its connection to the wineserver as the process started: Wine prints "wine client
        error", the program crashes before it runs, and Wine's debugger, started for the crash, waits for ever."""
        try:
            with open(self.log_path, "rb") as f:
                return b"wine client error" in f.read()
        except OSError:
            return False

    def start_again_if_lost(self):
        """Starts the program once more where Wine's loader gave up on it; True when it did."""
        if self._launch is None or self._started_again or not self.loader_gave_up():
            return False
        self._started_again = True
        root, ext = os.path.splitext(self.log_path)
        self.log_path = root + "-again" + ext
        self._run_again_as(self._launch(self.log_path))
        return True

    def program_pid(self, timeout=15):
        """The Linux process of the Windows program itself. `wine` runs a program given by its Unix path from
        start.exe, which waits in the started process (self.pid) while the program runs in another process of
        the same process group: measure that one's CPU."""
        exe = os.path.basename(self.popen.args[1]).lower()
        deadline = time.monotonic() + timeout
        while True:
            for entry in os.listdir("/proc"):
                if not entry.isdigit() or int(entry) == self.popen.pid:
                    continue
                try:
                    if os.getpgid(int(entry)) != self.popen.pid:
                        continue
                    with open(f"/proc/{entry}/cmdline", "rb") as f:
                        args = f.read().split(b"\0")
                except (OSError, ProcessLookupError):
                    continue
                if args and args[0].decode("utf-8", "replace").replace("\\", "/").lower().endswith(exe):
                    return int(entry)
            if time.monotonic() > deadline:
                raise AssertionError(f"no process of {exe} in process group {self.popen.pid}")
            time.sleep(0.1)

    def wait(self, timeout):
        """The exit code; raises AssertionError when the program is still running after `timeout` seconds
        (stretched for a slow machine)."""
        deadline = time.monotonic() + bound(timeout)
        while True:
            try:
                rc = self.popen.wait(timeout=max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                raise AssertionError(f"{self.name} still running after {bound(timeout):.0f} s") from None
            if not self.start_again_if_lost():
                return rc

    def held(self):
        """A context in which the program is stopped (SIGSTOP) and goes on at its end: input given meanwhile
        reaches it all at once, as from a person quicker than the machine's timers."""
        return _Held(self)

    def _own_process(self):
        """The process that runs the Windows program: `wine` with a Unix path leaves start.exe in the started
        process and runs the program in another one of its group."""
        try:
            return self.program_pid(timeout=0)
        except AssertionError:
            return self.popen.pid

    def hold(self):
        # The program's process alone, not its group: the first program of a session starts Wine's desktop
        # and services, which stay in its process group and must go on.
        self._held_pid = self._own_process()
        os.kill(self._held_pid, signal.SIGSTOP)

    def go_on(self):
        try:
            os.kill(getattr(self, "_held_pid", self.popen.pid), signal.SIGCONT)
        except ProcessLookupError:
            pass

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")


class _Held:
    def __init__(self, process):
        self.process = process

    def __enter__(self):
        self.process.hold()
        return self.process

    def __exit__(self, *exc):
        self.process.go_on()
        return False


class WineSession(DisplaySession):
    """An X server + Wine for one test case (or one test class); use it as a context manager."""

    def __init__(self, name, locale="ja", sound=True, screen=(1024, 768), asound=None, dpi=None,
                 wine_debug="-all", monitors=None, env=None, prefix=None):
        """`monitors`, a list of (x, y, width, height) in X screen pixels, the first one primary, runs the
        session on an Xorg server with the dummy driver instead of Xvfb, one RandR output per monitor: the
        arrangement under which Wine reports several monitors side by side (see set_monitors).

        `env` holds variables for every process of the session (the wineserver takes them at its start, the
        programs from it); `extra_env` may take more later, for the programs started after. `prefix` is a
        Wine prefix other than the test's own."""
        folder = os.path.join(work_dir(), name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        super().__init__(folder, screen, monitors=monitors)
        self.name = name
        self.wine_debug = wine_debug
        self.locale = locale
        self.extra_env = dict(env or {})
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.prefix = prefix or prefix_dir()
        self._sound_path = os.path.join(self.dir, "sound.wav")
        if asound is None:
            asound = asound_capture(self._sound_path) if sound else ASOUND_NO_DEVICE
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(asound)
        self.dpi = dpi

    # --- lifetime -------------------------------------------------------------------------------------

    def open(self):
        watchdog().add_prefix(self.prefix)
        super().open()
        self._wineserver_kill()  # nothing of an earlier session may linger in the prefix
        if self.dpi is not None:
            self.set_dpi(self.dpi)

    def close(self):
        self.stop_programs()
        self._wineserver_kill()
        watchdog().forget_prefix(self.prefix)
        self.stop_x_server()

    def set_monitors(self, monitors):
        """Turns the dummy server's outputs into these monitors (see DisplaySession.set_monitors). Wine reads
        the new arrangement at its next look; the programs hear of it with WM_DISPLAYCHANGE (Wine 8 here sends
        none by itself: send it)."""
        super().set_monitors(monitors)

    def env(self, extra=None):
        """The environment of this session's Wine processes, with `extra` over it."""
        return wine_environment(self.prefix, self.home, self.display, self.locale, self.wine_debug,
                                {**self.extra_env, **(extra or {})})

    def _wineserver_kill(self):
        subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=bound(30))
        subprocess.run(["wineserver", "-w"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=bound(30))

    # --- programs -------------------------------------------------------------------------------------

    def start(self, exe, args=(), cwd=None, name=None, env=None):
        """Starts `exe` (a Unix path) under Wine with `args` and the variables `env` beyond the session's;
        returns a WineProcess."""
        name = name or os.path.basename(exe)
        log_path, = self.numbered_paths(f"-{name}.log")
        environment = self.env(env)

        def launch(path):
            with open(path, "wb") as log:
                return start_in_own_group(["wine", exe, *args], environment, log, subprocess.STDOUT,
                                          cwd=cwd or os.path.dirname(exe) or self.dir)

        return self.adopt(WineProcess(launch(log_path), name, log_path, launch))

    def _start_lost_programs_again(self):
        for p in self._programs:
            p.start_again_if_lost()

    def run(self, exe, args=(), timeout=30, cwd=None, env=None):
        """Runs `exe` to its end; returns (exit code, output). A run whose Wine client lost the wineserver as it
        started never ran (see lost_its_wineserver): it is stopped and run once more, as soon as that shows."""
        for attempt in (1, 2):
            p = self.start(exe, args, cwd=cwd, env=env)
            deadline = time.monotonic() + bound(timeout)
            while p.poll() is None and not p.lost_its_wineserver() and time.monotonic() < deadline:
                time.sleep(0.1)
            if attempt == 1 and p.lost_its_wineserver():
                p.stop()
                continue
            if p.poll() is None:
                raise AssertionError(f"{p.name} still running after {bound(timeout):.0f} s")
            # Ended: at once, unless Wine's loader gave up on it and it is started once more.
            rc = p.wait(timeout)
            return rc, p.output()

    def probe(self, *args, timeout=30):
        # Wine now and then stalls a program's start while another one is starting up; the probe only
        # looks, so a stalled one is stopped and started again once rather than failing the test.
        for attempt in (1, 2):
            p = self.start(probe_path(), [str(a) for a in args])
            try:
                rc = p.wait(timeout / 2 if attempt == 1 else timeout)
            except AssertionError:
                p.stop()
                if attempt == 2:
                    raise
                continue
            out = p.output()
            if rc != 0:
                raise AssertionError(f"probe {args} failed with {rc}: {out}")
            return out

    def reg_add(self, key, name, value, kind="REG_SZ"):
        rc, out = self.run("reg", ["add", key, "/v", name, "/t", kind, "/d", str(value), "/f"], timeout=60)
        if rc != 0:
            raise AssertionError(f"reg add {key} {name} failed: {out}")

    def set_dpi(self, dpi):
        self.reg_add(r"HKCU\Control Panel\Desktop", "LogPixels", dpi, "REG_DWORD")

    def windows_monitors(self):
        """The monitors as Windows programs see them: [(left, top, right, bottom, primary)]."""
        out = self.probe("monitors")
        return [tuple(d["rect"]) + (d["primary"],) for d in (json.loads(line) for line in out.splitlines() if line.startswith("{"))]

    # --- windows --------------------------------------------------------------------------------------

    def windows(self):
        out = self.probe("windows")
        return [WindowInfo(json.loads(line)) for line in out.splitlines() if line.startswith("{")]

    def children(self, hwnd):
        out = self.probe("children", hwnd)
        return [WindowInfo(json.loads(line)) for line in out.splitlines() if line.startswith("{")]

    def find_window(self, title, cls=None):
        for w in self.windows():
            if w.title == title and (cls is None or w.cls == cls):
                return w
        return None

    def wait_window(self, title, timeout=15, cls=None, visible=False):
        """The window titled `title`; with `visible`, once it is also shown (windows exist before they show)."""
        deadline = time.monotonic() + bound(timeout)
        while True:
            w = self.find_window(title, cls)
            if w is not None and (w.visible or not visible):
                return w
            self._start_lost_programs_again()
            if time.monotonic() > deadline:
                raise AssertionError(f"no window titled {title!r} within {bound(timeout):.0f} s")
            time.sleep(0.1)

    def wait_window_gone(self, title, timeout=15):
        deadline = time.monotonic() + bound(timeout)
        while self.find_window(title) is not None:
            if time.monotonic() > deadline:
                raise AssertionError(f"window {title!r} still there after {bound(timeout):.0f} s")
            time.sleep(0.1)

    def wait_ready(self, title, timeout=15, cls=None):
        """The top-level window titled `title` once a person could use it: shown, mapped on the X side (so
        that input reaches it) and its thread back in its message loop (a sent WM_NULL comes back), which
        is after its creation and start-up are done. Returns its WindowInfo as it is then."""
        deadline = time.monotonic() + bound(timeout)
        w = self.wait_window(title, timeout, cls=cls, visible=True)
        self.x_window(title, timeout=max(1.0, (deadline - time.monotonic()) / slow_machine_factor()))
        self.send(w.hwnd, 0)  # WM_NULL
        return self.find_window(title, cls) or w

    def post(self, hwnd, message, wparam=0, lparam=0):
        return int(self.probe("post", hwnd, hex(message), wparam, lparam).strip())

    def send(self, hwnd, message, wparam=0, lparam=0):
        return int(self.probe("send", hwnd, hex(message), wparam, lparam).strip())

    def settle(self, hwnd):
        """Returns once the thread of window `hwnd` has taken every input that reached it so far: mouse moves
        made after this are moves of their own, never merged into one made before."""
        self.probe("settle", hwnd)

    # --- X side: input and pictures (beyond DisplaySession's) -----------------------------------------

    def x_window(self, title, timeout=15):
        """The X window id of the mapped top-level window titled exactly `title`."""
        deadline = time.monotonic() + bound(timeout)
        while True:
            found = self.x_windows_named(title, only_visible=True)
            if found:
                return found[0]
            self._start_lost_programs_again()
            if time.monotonic() > deadline:
                raise AssertionError(f"no X window named {title!r} within {bound(timeout):.0f} s")
            time.sleep(0.1)

    def mouse_move(self, x, y):
        self.xdotool("mousemove", x, y)

    def mouse_move_relative(self, dx, dy):
        self.xdotool("mousemove_relative", "--", dx, dy)

    def mouse_position(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def click(self, button=1):
        self.xdotool("click", button)

    def mouse_down(self, button=1):
        self.xdotool("mousedown", button)

    def mouse_up(self, button=1):
        self.xdotool("mouseup", button)

    def screenshot(self, name):
        """A PNG of the whole virtual screen in the session's folder; returns its path."""
        path = os.path.join(self.dir, name if name.endswith(".png") else name + ".png")
        subprocess.run(["import", "-display", self.display, "-window", "root", path], env=self.env(), check=True,
                       timeout=bound(60), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def region_bytes(self, rect):
        """The raw RGB bytes of a rectangle (left, top, right, bottom) of the screen as it is now."""
        return self.x_image("root", crop=rect)

    def wait_painted(self, rect, timeout=10, interval=0.2):
        """Waits until the screen within `rect` is drawn and still: two looks `interval` apart agree, and it
        is not a single colour. A window's paint comes when its thread is idle, which a busy machine puts off."""
        previous = None

        def still():
            nonlocal previous
            now = self.region_bytes(rect)
            same = now == previous and len(set(now[i:i + 3] for i in range(0, len(now), 3 * 97))) > 1
            previous = now
            return same

        wait_until(still, f"the screen at {rect} was not drawn and still", timeout=timeout, interval=interval)

    def pixels(self, png_path):
        """(width, height, rows of (r, g, b)) of a PNG, read through ImageMagick."""
        return read_image(png_path)

    # --- paths and sound ------------------------------------------------------------------------------

    @staticmethod
    def unix_to_windows(path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    @staticmethod
    def windows_to_unix(path):
        if path[:2].upper() != "Z:":
            raise ValueError(f"not a Z: path: {path}")
        return path[2:].replace("\\", "/")

    def sound_file(self):
        return self._sound_path

    def loud_seconds(self, threshold=0.05):
        if not os.path.exists(self._sound_path):
            return 0.0
        return loud_seconds(self._sound_path, threshold)


def japanese_glibc_locale():
    """A folder holding a real ja_JP.UTF-8 locale, for LOCPATH.

    Wine takes the code page from LANG alone, but names files on the Unix side in the C library's
    character set: without a generated locale that is ASCII, and no Japanese file name can exist.
    """
    folder = os.path.join(work_dir(), "locales")
    if not os.path.isdir(os.path.join(folder, "ja_JP.UTF-8")):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(folder, "ja_JP.UTF-8")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=bound(120))
    return folder


# --- folders that cannot be written -------------------------------------------------------------------

def make_read_only(path):
    """Makes the folder `path` (and every file in it) one that even root cannot write: a read-only bind
    mount of the folder onto itself. Returns the function that undoes it; call it whatever happens."""
    subprocess.run(["mount", "--bind", path, path], check=True)
    try:
        subprocess.run(["mount", "-o", "remount,bind,ro", path], check=True)
    except BaseException:
        subprocess.run(["umount", path], check=False)
        raise

    def undo():
        # A program that still holds a file there keeps the mount busy: detach it then, so the folder is
        # writable again for whatever runs next.
        if subprocess.run(["umount", path], stderr=subprocess.DEVNULL).returncode != 0:
            subprocess.run(["umount", "-l", path], check=True)
    return undo


def user_app_data(session):
    """The Unix path of the prefix user's %APPDATA% (the roaming application-data folder)."""
    users = os.path.join(session.prefix, "drive_c", "users")
    names = [n for n in sorted(os.listdir(users)) if n != "Public"]
    return os.path.join(users, names[0], "AppData", "Roaming")
