"""What a test starts ends with the test process, however that ends (a failure, Ctrl+C, a time limit's
SIGKILL).

Two mechanisms, because neither covers everything alone:
- `die_with_parent`, run in each child between fork and exec, gives it a process group of its own (so that
  a stop reaches the program's helpers too) and asks the kernel to kill it when the test process dies
  (PR_SET_PDEATHSIG). That reaches the direct child only: Wine's own processes and its wineserver, which
  leaves its parent at start, do not inherit it.
- A watchdog process, started once per test process, outside its process tree (so that a time limit that
  kills the test's tree does not take the watchdog along before it has done its work). It reads what the
  test registers (process groups, Wine prefixes) from a pipe whose only writer is the test process; when
  the pipe closes, the test process is gone, and the watchdog kills the groups still registered and ends
  the wineserver of each prefix still registered (`wineserver -k`, which ends that prefix's processes and
  nothing else). A group or prefix whose owner stopped it is unregistered first.

    python3 lifetime.py --watch   (the watchdog itself; started by `watchdog()`)
"""

import ctypes
import os
import signal
import subprocess
import sys
import threading
import time

_PR_SET_PDEATHSIG = 1


def _prctl():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl.argtypes = [ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    return libc.prctl


def die_with_parent():
    """A `preexec_fn`: a new session (so a process group of its own) that the kernel kills when the process
    that started it dies."""
    parent = os.getppid()
    prctl = _prctl()
    os.setsid()
    prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    if os.getppid() != parent:  # the parent died before the request took effect
        os.kill(os.getpid(), signal.SIGKILL)


def start_time(pid):
    """The kernel's start time of process `pid` (clock ticks since boot), or None when there is none; with the
    pid it names one process, never a later one that got the same number."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            stat = f.read()
    except OSError:
        return None
    return int(stat[stat.rindex(b")") + 2:].split()[19])


class Watchdog:
    """The test process's end of the watchdog's pipe."""

    def __init__(self):
        read_fd, self._write_fd = os.pipe2(os.O_CLOEXEC)
        # The watchdog forks once more and its first process ends: it is then no descendant of the test.
        # It holds none of the test's output: a runner that reads the test's output to its end must not wait
        # for the watchdog.
        starter = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--watch"], stdin=read_fd,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                                   close_fds=True)
        os.close(read_fd)
        starter.wait(timeout=30)
        self._lock = threading.Lock()

    def _say(self, *words):
        with self._lock:
            os.write(self._write_fd, (" ".join(map(str, words)) + "\n").encode())

    def add_group(self, pgid):
        self._say("group", pgid, start_time(pgid) or 0)

    def forget_group(self, pgid):
        self._say("forget-group", pgid)

    def add_prefix(self, prefix):
        self._say("prefix", os.path.abspath(prefix))

    def forget_prefix(self, prefix):
        self._say("forget-prefix", os.path.abspath(prefix))


_watchdog = [None]


def watchdog():
    """The watchdog of this test process, started on first use."""
    if _watchdog[0] is None or _watchdog[0][0] != os.getpid():
        _watchdog[0] = (os.getpid(), Watchdog())
    return _watchdog[0][1]


def _kill_group(pgid, started):
    # Only the group we registered: while any member of a group lives its id is not given out again, and a
    # leader with another start time is a later process that got the same number.
    now = start_time(pgid)
    if now is not None and started and now != started:
        return
    try:
        os.killpg(pgid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass


def _end_prefix(prefix):
    env = dict(os.environ, WINEPREFIX=prefix)
    for flag in ("-k", "-w"):
        try:
            subprocess.run(["wineserver", flag], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            pass


def _watch():
    if os.fork() != 0:
        os._exit(0)
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    groups, prefixes = {}, []
    for line in sys.stdin.buffer:
        words = line.decode().split(" ", 1)
        kind, rest = words[0], words[1].rstrip("\n") if len(words) > 1 else ""
        if kind == "group":
            pgid, started = rest.split()
            groups[int(pgid)] = int(started)
        elif kind == "forget-group":
            groups.pop(int(rest), None)
        elif kind == "prefix":
            prefixes.append(rest)
        elif kind == "forget-prefix" and rest in prefixes:
            prefixes.remove(rest)
    # The test process is gone. Programs first (a held one too: SIGKILL ends a stopped process), then what
    # is left of Wine in each prefix; X servers are groups too and go with the first pass.
    for pgid, started in groups.items():
        _kill_group(pgid, started)
    for prefix in prefixes:
        _end_prefix(prefix)
    time.sleep(0.5)
    for pgid, started in groups.items():
        _kill_group(pgid, started)


if __name__ == "__main__" and sys.argv[1:] == ["--watch"]:
    _watch()
