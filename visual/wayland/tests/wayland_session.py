"""tobrelle-wayland's end-to-end harness: a headless compositor of the test's own (sway, or weston where
the test needs a compositor without a layer shell, or a sway nested in it whose outputs can go), the
programs started on it, and each output's screenshot as bytes.

sway refuses to run as root: as root, the compositor and every client run as nobody, in a folder that
user owns. A WaylandSession is a ProgramSession whose server is the compositor: it stops what it started,
by process id, when it closes, even after a failed test, and what it started ends with the test process if
that is killed.
"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import tempfile

from bounds import bound, wait_until
from display_session import start_in_own_group
from lifetime import die_with_parent
from linux_programs import Program
from program_session import ProgramSession

NOBODY = 65534
_PR_SET_PDEATHSIG = 1


def _become_test_user():
    """Run in the child after it has a session of its own: the test's user, and death with the test process
    once more (a change of user clears it)."""
    if os.getuid() == 0:
        os.setgroups([])
        os.setresgid(NOBODY, NOBODY, NOBODY)
        os.setresuid(NOBODY, NOBODY, NOBODY)
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _as_test_user():
    """A `preexec_fn`: the test's process group, the test's user, and death with the test process."""
    die_with_parent()
    _become_test_user()


class WaylandSession(ProgramSession):
    """A headless compositor of the test's own; use it as a context manager."""

    def __init__(self, name, compositor="sway", outputs=2):
        super().__init__(tempfile.mkdtemp(prefix=f"tobrelle-{name}-"))
        self.runtime = os.path.join(self.dir, "run")
        os.mkdir(self.runtime, 0o700)
        self.compositor = compositor
        self.outputs = outputs
        self.display = None
        self.server = None

    def open(self):
        if os.getuid() == 0:
            os.chown(self.dir, NOBODY, NOBODY)
            os.chown(self.runtime, NOBODY, NOBODY)
        self._start_compositor()

    def close(self):
        # The compositor is the first program started, so it is stopped last.
        self.stop_programs()
        shutil.rmtree(self.dir, ignore_errors=True)

    def _start_compositor(self):
        if self.compositor == "sway":
            config = os.path.join(self.dir, "config")
            with open(config, "w") as f:
                # Xwayland would take an X display of the machine's.
                f.write("xwayland disable\n")
            env = self.env(WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS=str(self.outputs),
                           WLR_LIBINPUT_NO_DEVICES="1")
            env.pop("WAYLAND_DISPLAY")
            self.server = self.start(["sway", "-c", config], env=env)
            socket = wait_until(lambda: self._socket("wayland-"), "sway's Wayland socket", 20)
            self.display = socket
            self.ipc = wait_until(lambda: self._socket("sway-ipc."), "sway's IPC socket", 20)
        elif self.compositor == "weston":
            # The screenshooter answers only a weston started with --debug, and only one that renders
            # (the headless back end's default renderer draws nothing).
            self.display = "wayland-tobrelle"
            env = self.env()
            env.pop("WAYLAND_DISPLAY")
            self.server = self.start(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug", f"--socket={self.display}",
                                      "--width=640", "--height=480", "--no-config"], env=env)
            wait_until(lambda: self._socket(self.display), "weston's Wayland socket", 20)

    def _socket(self, prefix):
        for name in sorted(os.listdir(self.runtime)):
            if name.startswith(prefix) and not name.endswith(".lock"):
                return name if prefix.startswith("wayland") else os.path.join(self.runtime, name)
        return None

    def env(self, **extra):
        env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK")}
        env.update(HOME=self.dir, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.display or "")
        if getattr(self, "ipc", None):
            env["SWAYSOCK"] = self.ipc
        env.update(extra)
        return env

    def start(self, argv, env=None):
        """Starts `argv` on the compositor, as the test's user, in a process group of its own that ends with
        the test process."""
        out_path, err_path = self.numbered_paths(".out", ".err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            popen = start_in_own_group(argv, env or self.env(), out, err, cwd=self.dir, preexec=_become_test_user)
        return self.adopt(Program(popen, out_path, err_path))

    def nested_sway(self, outputs):
        """A sway whose outputs are windows of this one's (each one's output goes when its window is
        killed, as a monitor unplugged), and the environment of its clients."""
        runtime = os.path.join(self.dir, "nested")
        os.mkdir(runtime, 0o700)
        if os.getuid() == 0:
            os.chown(runtime, NOBODY, NOBODY)
        env = self.env(WAYLAND_DISPLAY=os.path.join(self.runtime, self.display), XDG_RUNTIME_DIR=runtime,
                       WLR_BACKENDS="wayland", WLR_WL_OUTPUTS=str(outputs), WLR_RENDERER="pixman",
                       WLR_LIBINPUT_NO_DEVICES="1")
        self.start(["sway", "-c", os.path.join(self.dir, "config")], env=env)

        def socket(prefix):
            names = [n for n in sorted(os.listdir(runtime)) if n.startswith(prefix) and not n.endswith(".lock")]
            return names[0] if names else None
        display = wait_until(lambda: socket("wayland-"), "the nested sway's Wayland socket", 20)
        ipc = wait_until(lambda: socket("sway-ipc."), "the nested sway's IPC socket", 20)
        return self.env(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=display, SWAYSOCK=os.path.join(runtime, ipc))

    def tool(self, *argv, check=True, timeout=30, env=None):
        return subprocess.run(list(argv), env=env or self.env(), capture_output=True, text=True, check=check,
                              timeout=bound(timeout), preexec_fn=_as_test_user, cwd=self.dir)

    def swaymsg(self, *command, env=None):
        return self.tool("swaymsg", *command, env=env).stdout

    def output_names(self, env=None):
        return [o["name"] for o in json.loads(self.tool("swaymsg", "-r", "-t", "get_outputs", env=env).stdout)]

    def screenshot(self, output, env=None):
        """(width, height, RGB bytes) of one output as the compositor shows it."""
        path, = self.numbered_paths(f"-{output}.png")
        self.tool("grim", "-o", output, path, env=env)
        return _png_rgb(path)

    def weston_screenshot(self):
        """(width, height, RGB bytes) of weston's output, through its screenshooter."""
        before = set(os.listdir(self.dir))
        self.tool("weston-screenshooter")
        shots = [name for name in set(os.listdir(self.dir)) - before if name.endswith(".png")]
        if not shots:
            raise AssertionError("weston's screenshooter wrote no picture")
        return _png_rgb(os.path.join(self.dir, shots[0]))

    def key(self, key="a"):
        # Without the pause the key comes before the client has bound the new keyboard.
        self.tool("wtype", "-s", "400", key)

    def pointer(self, pointer_tool, *action):
        self.tool(pointer_tool, *action)


def _png_rgb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True,
                          timeout=bound(30)).stdout.split()
    rgb = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"], capture_output=True, check=True,
                         timeout=bound(60)).stdout
    return int(size[0]), int(size[1]), rgb
