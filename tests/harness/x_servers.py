"""X servers of a test's own: Xvfb, or Xorg on the dummy driver for several monitors side by side.

A server reports its display number through -displayfd, so tests running side by side never pick the same
one. It runs in a process group of its own that ends with the test process (see lifetime.py), and `stop`
ends it by its process id.
"""

import os
import subprocess
import time

from bounds import bound
from lifetime import die_with_parent, watchdog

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


def bounding_size(monitors):
    """The X screen that holds these monitors, (x, y, width, height[, hertz]) each; X places them at (0, 0) and
    beyond."""
    return max(m[0] + m[2] for m in monitors), max(m[1] + m[3] for m in monitors)


# The dummy driver refuses a mode whose pixel clock is below about 11 MHz.
DUMMY_LEAST_CLOCK_HZ = 12e6


def dummy_mode_timing(w, h, hertz):
    """(clock in MHz, htotal, vtotal) of a mode of w x h refreshing `hertz` times a second: blanking as wide
    as the least pixel clock needs, so that a small mode refreshes at any rate."""
    vtotal = h + 30
    htotal = max(w + 160, -(-int(DUMMY_LEAST_CLOCK_HZ) // (vtotal * hertz)))
    return htotal * vtotal * hertz / 1e6, htotal, vtotal


class XServer:
    """One running X server; `display` is its name (":N")."""

    def __init__(self, command):
        read_fd, write_fd = os.pipe()
        self.popen = subprocess.Popen(command(write_fd), pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        os.close(write_fd)
        watchdog().add_group(self.popen.pid)
        number = b""
        deadline = time.monotonic() + bound(20)
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.stop()
            raise RuntimeError(f"the X server did not report a display number: {command(0)[0]}")
        self.display = ":" + number.decode().strip()

    @property
    def pid(self):
        return self.popen.pid

    def poll(self):
        return self.popen.poll()

    def stop(self):
        if self.popen.poll() is None:
            self.popen.terminate()
            try:
                self.popen.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()
        watchdog().forget_group(self.popen.pid)


def start_xvfb(screen=(1024, 768), server_args=()):
    """Xvfb with one screen of `screen` (width, height) at 24 bits, and `server_args` beyond."""
    w, h = screen
    return XServer(lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp",
                               "-noreset", *server_args])


def start_xorg_dummy(folder, screen):
    """Xorg on the dummy driver, one screen of sixteen RandR outputs; its configuration and log in `folder`.

    Xvfb's RandR has one output, and its Xinerama puts every screen at (0, 0) for Wine; the dummy driver's
    outputs are reported as monitors where they are (see set_monitors)."""
    config = os.path.join(folder, "xorg-dummy.conf")
    with open(config, "w") as f:
        # The server starts only with one of its built-in modes fitting the screen; set_monitors then gives
        # the screen its real size.
        f.write(XORG_DUMMY_CONFIG.format(width=max(screen[0], 1024), height=max(screen[1], 768)))
    log = os.path.join(folder, "xorg.log")
    return XServer(lambda fd: ["Xorg", "-displayfd", str(fd), "-config", config, "-logfile", log, "-noreset",
                               "-nolisten", "tcp", "-novtswitch", "-sharevts"])


def set_monitors(env, monitors):
    """Turns a dummy server's outputs into these monitors, (x, y, width, height) each, the first primary;
    outputs beyond them are switched off. `env` names the display. A fifth number is the monitor's refresh
    rate in whole hertz (60 without it): Wine reports it as the monitor's dmDisplayFrequency."""
    def xrandr(*args, check=True):
        r = subprocess.run(["xrandr", *map(str, args)], env=env, capture_output=True, text=True, timeout=bound(30))
        if check and r.returncode != 0:
            raise AssertionError(f"xrandr {args} failed: {r.stderr}")

    args = ["--fb", "%dx%d" % bounding_size(monitors)]
    for k in range(XORG_DUMMY_OUTPUTS):
        output = f"DUMMY{k}"
        if k >= len(monitors):
            args += ["--output", output, "--off"]
            continue
        x, y, w, h = monitors[k][:4]
        hertz = monitors[k][4] if len(monitors[k]) > 4 else 60
        mode = f"tobrelle{w}x{h}" + (f"@{hertz}" if hertz != 60 else "")
        # The clock to the hertz: the mode refreshes exactly `hertz` times a second.
        clock, htotal, vtotal = dummy_mode_timing(w, h, hertz)
        xrandr("--newmode", mode, f"{clock:.6f}", w, w + 40, w + 120, htotal, h, h + 1, h + 5, vtotal,
               check=False)  # already known from an earlier arrangement
        xrandr("--addmode", output, mode, check=False)
        args += ["--output", output, "--mode", mode, "--pos", f"{x}x{y}"] + (["--primary"] if k == 0 else [])
    xrandr(*args)
    # Readers of the outputs that do not probe them (Wine) see an output connected only once it has been
    # probed with a mode: a plain query probes them all.
    xrandr()
