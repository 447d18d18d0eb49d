"""What both end-to-end harnesses share: a session of one test on an X display of its own, the programs it
starts there, and the X side's view of them (xdotool, pictures).

A DisplaySession is a ProgramSession (program_session.py) whose server is an X server; the programs it starts
end with the test process if that is killed (lifetime.py). The Wine harness (tests/wine/wine_session.py) and
the display mode's (visual/display_mode/tests/x_session.py) each add what their programs need: Wine's prefix
and probe, or Xlib windows of the test's own.
"""

import os
import signal
import subprocess

import x_servers
from bounds import bound, wait_until
from lifetime import die_with_parent, watchdog
from program_session import ProgramSession


def start_in_own_group(argv, env, stdout, stderr, cwd=None, preexec=None):
    """A Popen of `argv` in a process group of its own that ends with the test process (and that the watchdog
    knows); `preexec` runs in the child after that, before the program."""
    def prepare():
        die_with_parent()
        if preexec is not None:
            preexec()

    popen = subprocess.Popen(argv, env=env, cwd=cwd, stdout=stdout, stderr=stderr, stdin=subprocess.DEVNULL,
                             preexec_fn=prepare)
    watchdog().add_group(popen.pid)
    return popen


class StartedProgram:
    """A program a session started, in a process group of its own (start_in_own_group); `stop` ends the
    group."""

    def __init__(self, popen):
        self.popen = popen
        self._groups = [popen.pid]  # every process group this program ran in

    def _run_again_as(self, popen):
        """The program now runs as `popen` (started once more by its session)."""
        self.popen = popen
        self._groups.append(popen.pid)

    @property
    def pid(self):
        return self.popen.pid

    def poll(self):
        return self.popen.poll()

    def stop(self):
        if self.popen.poll() is None:
            try:
                os.killpg(self.popen.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                self.popen.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass  # a process stuck in the kernel; the watchdog tries again when the test ends
        for pgid in self._groups:
            watchdog().forget_group(pgid)


def x_title_pattern(title):
    """xdotool's pattern for windows named exactly `title`. Only the regular expression's own characters are
    escaped: "\\<" would mean the start of a word."""
    return "^" + "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in title) + "$"


class DisplaySession(ProgramSession):
    """An X server of the session's own and the programs started on it; use it as a context manager.

    `folder` holds the session's files. `monitors`, a list of (x, y, width, height) in X screen pixels, runs
    the session on Xorg's dummy driver (one RandR output per monitor, see x_servers.set_monitors) instead of
    Xvfb of `screen` with `server_args`. A subclass says in `env()` how its programs see the display."""

    def __init__(self, folder, screen=(1024, 768), server_args=(), monitors=None):
        super().__init__(folder)
        self.monitors = list(monitors) if monitors else None
        self.screen = x_servers.bounding_size(self.monitors) if self.monitors else screen
        self.server_args = list(server_args)
        self.x_server = None
        self.display = None

    def open(self):
        """Starts the X server; a subclass starts what its programs need after it."""
        if self.monitors:
            self.x_server = x_servers.start_xorg_dummy(self.dir, self.screen)
            self.display = self.x_server.display
            self.set_monitors(self.monitors)
        else:
            self.x_server = x_servers.start_xvfb(self.screen, self.server_args)
            self.display = self.x_server.display

    def stop_server(self):
        self.stop_x_server()

    def stop_x_server(self):
        if self.x_server is not None:
            self.x_server.stop()
            self.x_server = None

    def set_monitors(self, monitors):
        """Turns the dummy server's outputs into these monitors, (x, y, width, height) each, the first primary;
        outputs beyond them are switched off."""
        x_servers.set_monitors(self.env(), monitors)
        self.monitors = list(monitors)
        self.screen = x_servers.bounding_size(monitors)

    def env(self):
        """The environment of the session's programs and tools, naming its display."""
        raise NotImplementedError

    # --- X side: tools, input and pictures ------------------------------------------------------------

    def tool(self, *argv, check=True):
        """Runs an X client tool on the session's display to its end; fails when it does and `check` asks."""
        r = subprocess.run([str(a) for a in argv], env=self.env(), capture_output=True, text=True,
                           timeout=bound(30))
        if check and r.returncode != 0:
            raise AssertionError(f"{argv} failed: {r.stderr}")
        return r

    def xdotool(self, *args, check=True):
        return self.tool("xdotool", *args, check=check).stdout

    def x_windows_named(self, title, only_visible=False):
        """The X window ids of the windows named exactly `title`; with `only_visible` the mapped ones only
        (input focus on a window still being mapped fails with BadMatch)."""
        visible = ["--onlyvisible"] if only_visible else []
        return [int(w) for w in self.xdotool("search", *visible, "--name", x_title_pattern(title), check=False).split()]

    def focus(self, xid, timeout=5):
        # A window found a moment ago may still be on its way to the screen: try again for a little while.
        def focused():
            return self.tool("xdotool", "windowfocus", "--sync", xid, check=False).returncode == 0
        wait_until(focused, f"X window {xid} did not take the focus", timeout=timeout)

    def key(self, *keys):
        self.xdotool("key", *keys)

    def x_image(self, window="root", crop=None):
        """The RGB bytes of X window `window` as the server holds it; `crop`, (left, top, right, bottom), takes
        that rectangle of it only."""
        cut = []
        if crop is not None:
            left, top, right, bottom = crop
            cut = ["-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage"]
        return subprocess.run(["import", "-display", self.display, "-window", str(window), *cut, "-depth", "8",
                               "rgb:-"], env=self.env(), capture_output=True, check=True,
                              timeout=bound(60)).stdout
