"""End-to-end harness: the real Windows programs under Wine, on a virtual X display, driven as a person would.

A WineSession owns everything it starts: an Xvfb server on a free display number, the Windows processes it
launches, and the wineserver of the shared test prefix. It stops them again by process id when it closes,
even when the test failed half-way.

The prefix itself is made once per test run (make_prefix.py, the CTest fixture "wine_prefix"); each test runs in
a copy of its own (own_prefix.py), so that tests in separate prefixes can run side by side.

Every bound on waiting here is a bound for failing, never a pace for passing: a test waits for the state it
needs (a window shown, a process ended) and goes on the moment it is there. The bounds are those of an idle
developer machine, stretched by `slow_machine_factor()` on a small or busy one.
"""

import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest


def _env_path(name, default=None):
    value = os.environ.get(name, default)
    if value is None:
        raise unittest.SkipTest(f"{name} is not set: run this test through ctest")
    return value


def _factor_for(cores, load, machine_cores):
    """The stretch for a process that may run on `cores` of a machine with `machine_cores`, whose run queue
    is `load` long (the load average, machine-wide)."""
    # A Wine test keeps about four cores busy (llvmpipe's threads, wineserver, Xvfb, the test itself), so
    # fewer cores stretch every step; a run queue longer than the machine's cores stretches it again.
    cores, machine_cores = max(1, cores), max(1, machine_cores, cores)
    return max(1.0, 8.0 / cores) * max(1.0, min(3.0, load / machine_cores))


def slow_machine_factor():
    """How many times longer than on an idle 8-core machine a step may take here (at least 1).

    TOBRELLE_TIME_SCALE sets it; otherwise it follows the cores this process may run on and the load when
    the test started.
    """
    if _factor[0] is None:
        given = os.environ.get("TOBRELLE_TIME_SCALE")
        if given:
            _factor[0] = max(1.0, float(given))
        else:
            _factor[0] = _factor_for(len(os.sched_getaffinity(0)), os.getloadavg()[0], os.cpu_count() or 1)
    return _factor[0]


_factor = [None]


def bound(seconds):
    """A wall-clock bound of `seconds` on an idle machine, stretched for this one (see slow_machine_factor)."""
    return seconds * slow_machine_factor()


def wait_until(condition, what, timeout=10, interval=0.1):
    """Polls `condition` until it answers something true, and returns that; fails with `what` after
    `timeout` seconds (stretched for a slow machine)."""
    deadline = time.monotonic() + bound(timeout)
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} (waited {bound(timeout):.0f} s)")
        time.sleep(interval)


def prepare_standalone(root, name):
    """For scripts run outside CTest (benchmarks): the project's own folders, and a prefix made once."""
    os.environ.setdefault("TOBRELLE_DIST_DIR", os.path.join(root, "dist"))
    os.environ.setdefault("TOBRELLE_WIN64_BUILD_DIR", os.path.join(root, "build", "win64"))
    os.environ.setdefault("TOBRELLE_WINE_PREFIX", os.path.join(root, "build", f"{name}-prefix"))
    os.environ.setdefault("TOBRELLE_WORK_DIR", os.path.join(root, "build", f"{name}-work"))
    if not os.path.exists(os.path.join(os.environ["TOBRELLE_WINE_PREFIX"], "system.reg")):
        subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_prefix.py")],
                       check=True)


def dist_path(*parts):
    """A file of `make dist`'s output folder (Tobrelle.dll, Tobrelle.scr)."""
    return os.path.join(_env_path("TOBRELLE_DIST_DIR"), *parts)


def win64_build_path(*parts):
    """A file of the Windows build folder (test helper programs that never ship)."""
    return os.path.join(_env_path("TOBRELLE_WIN64_BUILD_DIR"), *parts)


def work_dir():
    path = _env_path("TOBRELLE_WORK_DIR", os.path.join(tempfile.gettempdir(), "tobrelle-wine-work"))
    os.makedirs(path, exist_ok=True)
    return path


def prefix_dir():
    return _env_path("TOBRELLE_WINE_PREFIX")


def probe_path():
    return win64_build_path("tests", "wine", "probe", "tobrelle-probe.exe")


# "c" is an English system too, whose C library knows its character set: en_US.UTF-8 is not generated on
# these machines, and Wine then cannot name a file outside ASCII (creating "é.txt" fails).
LOCALES = {"ja": "ja_JP.UTF-8", "en": "en_US.UTF-8", "c": "C.UTF-8"}


def wine_environment(prefix, home, display=None, locale="ja", wine_debug="-all"):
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
    return env


def asound_capture(path):
    """ALSA's default device as its file plugin over a null slave: every sound played lands in `path`."""
    return (
        "pcm.!default {\n"
        "  type file\n"
        "  slave { pcm \"null\" }\n"
        f"  file \"{path}\"\n"
        "  format \"wav\"\n"
        "}\n"
        "pcm.null { type null }\n"
    )


# ALSA pointed nowhere: no card, so Wine finds no wave output device.
ASOUND_NO_DEVICE = "pcm.!default { type hw card 31 }\nctl.!default { type hw card 31 }\n"


XORG_DUMMY_OUTPUTS = 16  # DUMMY0 ... DUMMY15

# One screen on the dummy driver, no input devices of its own (XTEST's are enough for xdotool).
XORG_DUMMY_CONFIG = """\
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual {width} {height}
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "layout"
  Screen "screen"
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
"""


def _bounding_size(monitors):
    """The X screen that holds these monitors; X places them at (0, 0) and beyond."""
    return max(x + w for x, y, w, h in monitors), max(y + h for x, y, w, h in monitors)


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


class WineProcess:
    """One Windows program started under Wine. Its process group is ours to stop.

    Now and then, on a busy machine, Wine's loader fails to take a program as the process's image and hands
    the file to start.exe instead, which knows no program for it and ends ("ShellExecuteEx" failed). Such a
    start never ran the program at all, so the harness starts it once more, in the same WineProcess.
    """

    def __init__(self, popen, name, log_path, launch=None):
        self.popen = popen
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

    def start_again_if_lost(self):
        """Starts the program once more where Wine's loader gave up on it; True when it did."""
        if self._launch is None or self._started_again or not self.loader_gave_up():
            return False
        self._started_again = True
        root, ext = os.path.splitext(self.log_path)
        self.log_path = root + "-again" + ext
        self.popen = self._launch(self.log_path)
        return True

    @property
    def pid(self):
        return self.popen.pid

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

    def poll(self):
        return self.popen.poll()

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

    def stop(self):
        if self.popen.poll() is None:
            try:
                os.killpg(self.popen.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                self.popen.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass


class _Held:
    def __init__(self, process):
        self.process = process

    def __enter__(self):
        self.process.hold()
        return self.process

    def __exit__(self, *exc):
        self.process.go_on()
        return False


class WineSession:
    """Xvfb + Wine for one test case (or one test class); use it as a context manager."""

    def __init__(self, name, locale="ja", sound=True, screen=(1024, 768), asound=None, dpi=None,
                 wine_debug="-all", monitors=None):
        """`monitors`, a list of (x, y, width, height) in X screen pixels, the first one primary, runs the
        session on an Xorg server with the dummy driver instead of Xvfb, one RandR output per monitor: the
        arrangement under which Wine reports several monitors side by side (see set_monitors)."""
        self.name = name
        self.monitors = list(monitors) if monitors else None
        if self.monitors:
            screen = _bounding_size(self.monitors)
        self.wine_debug = wine_debug
        self.locale = locale
        self.screen = screen
        self.dir = os.path.join(work_dir(), name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)
        self.prefix = prefix_dir()
        self._sound_path = os.path.join(self.dir, "sound.wav")
        if asound is None:
            asound = asound_capture(self._sound_path) if sound else ASOUND_NO_DEVICE
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(asound)
        self.dpi = dpi
        self._processes = []
        self._xvfb = None
        self.display = None
        self._counter = 0

    # --- lifetime -------------------------------------------------------------------------------------

    def __enter__(self):
        try:
            if self.monitors:
                self._start_xorg_dummy()
                self.set_monitors(self.monitors)
            else:
                self._start_xvfb()
            self._wineserver_kill()  # nothing of an earlier session may linger in the prefix
            if self.dpi is not None:
                self.set_dpi(self.dpi)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for p in reversed(self._processes):
            p.stop()
        self._processes.clear()
        self._wineserver_kill()
        if self._xvfb is not None:
            if self._xvfb.poll() is None:
                self._xvfb.terminate()
                try:
                    self._xvfb.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    self._xvfb.kill()
                    self._xvfb.wait()
            self._xvfb = None

    def _start_xvfb(self):
        w, h = self.screen
        self._start_x_server(
            lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp", "-noreset"])

    def _start_xorg_dummy(self):
        # Xvfb's RandR has one output, and its Xinerama puts every screen at (0, 0) for Wine; the dummy
        # driver offers sixteen RandR outputs on one screen, which Wine reports as monitors where they are.
        config = os.path.join(self.dir, "xorg-dummy.conf")
        with open(config, "w") as f:
            # The server starts only with one of its built-in modes fitting the screen; set_monitors then
            # gives the screen its real size.
            f.write(XORG_DUMMY_CONFIG.format(width=max(self.screen[0], 1024), height=max(self.screen[1], 768)))
        log = os.path.join(self.dir, "xorg.log")
        self._start_x_server(lambda fd: ["Xorg", "-displayfd", str(fd), "-config", config, "-logfile", log,
                                         "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts"])

    def set_monitors(self, monitors):
        """Turns the dummy server's outputs into these monitors, (x, y, width, height) each, the first primary;
        outputs beyond them are switched off. Wine reads the new arrangement at its next look; the programs
        hear of it with WM_DISPLAYCHANGE (Wine 8 here sends none by itself: send it)."""
        args = ["--fb", "%dx%d" % _bounding_size(monitors)]
        for k in range(XORG_DUMMY_OUTPUTS):
            output = f"DUMMY{k}"
            if k >= len(monitors):
                args += ["--output", output, "--off"]
                continue
            x, y, w, h = monitors[k]
            mode = f"tobrelle{w}x{h}"
            # A mode of about 60 Hz: the dummy driver only needs the sizes to be plausible.
            htotal, vtotal = w + 160, h + 30
            clock = htotal * vtotal * 60 / 1e6
            self._xrandr("--newmode", mode, f"{clock:.2f}", w, w + 40, w + 120, htotal, h, h + 1, h + 5, vtotal,
                         check=False)  # already known from an earlier arrangement
            self._xrandr("--addmode", output, mode, check=False)
            args += ["--output", output, "--mode", mode, "--pos", f"{x}x{y}"] + (["--primary"] if k == 0 else [])
        self._xrandr(*args)
        # Wine reads the outputs without probing them, and the driver calls an output connected only once it
        # has been probed with a mode: a plain query probes them all.
        self._xrandr()
        self.monitors = list(monitors)
        self.screen = _bounding_size(monitors)

    def _xrandr(self, *args, check=True):
        r = subprocess.run(["xrandr", *map(str, args)], env=self.env(), capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise AssertionError(f"xrandr {args} failed: {r.stderr}")

    def _start_x_server(self, command):
        read_fd, write_fd = os.pipe()
        self._xvfb = subprocess.Popen(command(write_fd), pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + bound(20)
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise RuntimeError(f"the X server did not report a display number: {command(0)[0]}")
        self.display = ":" + number.decode().strip()

    def env(self):
        return wine_environment(self.prefix, self.home, self.display, self.locale, self.wine_debug)

    def _wineserver_kill(self):
        subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=bound(30))
        subprocess.run(["wineserver", "-w"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=bound(30))

    # --- programs -------------------------------------------------------------------------------------

    def start(self, exe, args=(), cwd=None, name=None):
        """Starts `exe` (a Unix path) under Wine with `args`; returns a WineProcess."""
        self._counter += 1
        name = name or os.path.basename(exe)
        log_path = os.path.join(self.dir, f"{self._counter:02d}-{name}.log")
        env = self.env()

        def launch(path):
            with open(path, "wb") as log:
                return subprocess.Popen(["wine", exe, *args], env=env, cwd=cwd or os.path.dirname(exe) or self.dir,
                                        stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        start_new_session=True)

        process = WineProcess(launch(log_path), name, log_path, launch)
        self._processes.append(process)
        return process

    def _start_lost_programs_again(self):
        for p in self._processes:
            p.start_again_if_lost()

    def run(self, exe, args=(), timeout=30, cwd=None):
        """Runs `exe` to its end; returns (exit code, output)."""
        p = self.start(exe, args, cwd=cwd)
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

    # --- X side: input and pictures -------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True, text=True,
                           timeout=bound(30))
        if check and r.returncode != 0:
            raise AssertionError(f"xdotool {args} failed: {r.stderr}")
        return r.stdout

    def x_window(self, title, timeout=15):
        """The X window id of the mapped top-level window titled exactly `title`."""
        deadline = time.monotonic() + bound(timeout)
        # Only the regular expression's own characters are escaped: "\<" would mean the start of a word.
        pattern = "^" + "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in title) + "$"
        while True:
            # Only mapped windows: input focus on a window still being mapped fails with BadMatch.
            out = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False).split()
            if out:
                return int(out[0])
            self._start_lost_programs_again()
            if time.monotonic() > deadline:
                raise AssertionError(f"no X window named {title!r} within {bound(timeout):.0f} s")
            time.sleep(0.1)

    def focus(self, xid, timeout=5):
        # A window found a moment ago may still be on its way to the screen: try again for a little while.
        deadline = time.monotonic() + bound(timeout)
        while True:
            try:
                self.xdotool("windowfocus", "--sync", xid)
                return
            except AssertionError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)

    def key(self, *keys):
        self.xdotool("key", *keys)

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
        left, top, right, bottom = rect
        r = subprocess.run(["import", "-display", self.display, "-window", "root", "-crop",
                            f"{right - left}x{bottom - top}+{left}+{top}", "+repage", "-depth", "8", "rgb:-"],
                           env=self.env(), capture_output=True, check=True, timeout=bound(60))
        return r.stdout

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


# --- test material ------------------------------------------------------------------------------------

def make_tone(path, seconds=1.0, frequency=440):
    """A sine tone as WAV, or as MP3 when `path` ends in .mp3 (in any case), made with sox and lame."""
    wav = path if not path.lower().endswith(".mp3") else path + ".wav"
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", str(seconds), "sine",
                    str(frequency), "vol", "0.5"], check=True, timeout=60)
    if wav != path:
        subprocess.run(["lame", "--quiet", wav, path], check=True, timeout=60)
        os.remove(wav)
    return path


# --- pictures ------------------------------------------------------------------------------------------

def read_image(path):
    """Decodes any picture ImageMagick reads into (width, height, rows of (r, g, b)) with 8-bit channels."""
    r = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True, timeout=60)
    data = r.stdout
    # P6 header: magic, width, height, maxval, each separated by whitespace.
    fields = []
    i = 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    i += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[i:]
    rows = []
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        rows.append(list(zip(row[0::3], row[1::3], row[2::3])))
    return width, height, rows


# --- sound ---------------------------------------------------------------------------------------------

def read_wav_frames(path):
    """(rate, channels, samples as floats -1..1 in interleaved order) of a captured WAV.

    ALSA's file plugin writes its RIFF header when it opens the file and may never fix the sizes, so the data
    chunk runs to the end of the file whatever its header says.
    """
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return 0, 0, []
    pos = 12
    fmt = None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[body:body + 16])
            if fmt[0] == 0xFFFE and size >= 40:  # WAVE_FORMAT_EXTENSIBLE: the real tag is in the sub-format
                fmt = (struct.unpack("<H", data[body + 24:body + 26])[0],) + fmt[1:]
        elif tag == b"data":
            samples = data[body:]
            break
        pos = body + size + (size & 1)
    else:
        return 0, 0, []
    tag, channels, rate, _, _, bits = fmt
    width = bits // 8
    count = len(samples) // width
    floats = struct.unpack(f"<{count}f", samples[:count * 4]) if bits == 32 else ()
    peak = max(map(abs, floats), default=0.0)
    # The file plugin labels 32-bit float samples as integer PCM. Integers read as floats come out either
    # vanishingly small or huge, so ordinary sample values mean float data.
    if bits == 32 and (tag == 3 or (peak == peak and 1e-6 < peak <= 1.5)):
        values = floats
    elif bits == 16:
        values = [v / 32768.0 for v in struct.unpack(f"<{count}h", samples[:count * 2])]
    elif bits == 32:
        values = [v / 2147483648.0 for v in struct.unpack(f"<{count}i", samples[:count * 4])]
    elif bits == 24:
        values = [int.from_bytes(samples[i:i + 3], "little", signed=True) / 8388608.0
                  for i in range(0, count * 3, 3)]
    elif bits == 8:
        values = [(b - 128) / 128.0 for b in samples[:count]]
    else:
        raise ValueError(f"unsupported WAV format {tag}/{bits}")
    return rate, channels, values


def loud_seconds(path, threshold=0.05, window_ms=10):
    """Seconds of the capture whose RMS over 10 ms windows exceeds `threshold` (of full scale)."""
    rate, channels, values = read_wav_frames(path)
    if not rate or not channels:
        return 0.0
    step = max(1, rate * window_ms // 1000) * channels
    loud = 0
    for start in range(0, len(values) - step + 1, step):
        chunk = values[start:start + step]
        if (sum(v * v for v in chunk) / len(chunk)) ** 0.5 > threshold:
            loud += 1
    return loud * window_ms / 1000.0
