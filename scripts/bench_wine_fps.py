#!/usr/bin/env python3
"""The real Tobrelle.dll under Wine: frames per second, CPU and the time a key takes to end it.

Frames per second come from Wine's own "fps" trace channel, which reports the rate from the buffer swaps
about every 1.5 s; CPU is the program's process (all its threads, Mesa's included) from fields 14 and 15 of
/proc/PID/stat over the same stretch, in % of one core. Two screens: 200x150 with Mesa rendering on the
program's thread (LP_NUM_THREADS=0), a machine that could draw far more than the program needs, and
1024x768 with Mesa's default threads. The key time runs from sending a key press (xdotool) to the moment
the window is gone from the X display (polled with xdotool, a few ms apart), median of several starts.

With --before DLL, an earlier build (scripts/build-baseline.sh makes one) is measured beside dist's in the
same run, alternating, so that both see the same machine.

Usage: bench_wine_fps.py [SECONDS] [--before DLL] [--key-rounds N]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(root, "tests", "wine"), os.path.join(root, "tests", "harness")]

import tobrelle_wine  # noqa: E402
from program_names import VISUAL_WINDOW_TITLE as TITLE  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

SCREENS = [
    # label, size, extra environment
    ("200x150, LP_NUM_THREADS=0", (200, 150), {"LP_NUM_THREADS": "0"}),
    ("1024x768, Mesa's default threads", (1024, 768), {}),
]


def program_pid(launcher, deadline):
    """`wine X` runs start.exe, which starts the program as another process of the same group."""
    while time.monotonic() < deadline:
        out = subprocess.run(["ps", "-o", "pid=,comm=", "-g", str(launcher.pid)], capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            pid, comm = line.split(None, 1)
            if comm.strip() == "Tobrelle.dll":
                return int(pid)
        time.sleep(0.05)
    raise RuntimeError("no Tobrelle.dll process")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime and stime: fields 14 and 15 of the whole line


def measure_rate(dll, size, extra_env, seconds, name, monitors=None):
    """(frames a second, % of a core, reports) of `dll` on a screen of `size`, or on dummy-driver `monitors`."""
    where = {"monitors": monitors} if monitors else {"screen": size}
    with tobrelle_wine.WineSession(name, sound=False, wine_debug="-all,+fps", env=extra_env, **where) as s:
        saver = s.start(dll, name="Tobrelle.dll")
        s.wait_window(TITLE, timeout=30)
        pid = program_pid(saver, time.monotonic() + 10)
        time.sleep(2)  # start-up over: the context made, the first reports out
        reports_before = len(re.findall(r"approx ([0-9.]+)fps", saver.output()))
        t0, c0 = time.monotonic(), cpu_ticks(pid)
        time.sleep(seconds)
        t1, c1 = time.monotonic(), cpu_ticks(pid)
        rates = [float(r) for r in re.findall(r"approx ([0-9.]+)fps", saver.output())][reports_before:]
        saver.stop()
    cpu = 100.0 * (c1 - c0) / CLOCK_TICKS / (t1 - t0)
    return (statistics.median(rates) if rates else float("nan")), cpu, len(rates)


def key_to_end_seconds(dll, rounds, name):
    times = []
    with tobrelle_wine.WineSession(name, sound=False) as s:
        # Without a window manager Wine waits 2 s for one to withdraw a managed window (its full-screen windows
        # count as managed) before it destroys it; unmanaged, the time is the program's own.
        key = r"HKCU\Software\Wine\X11 Driver"
        s.reg_add(key, "Managed", "N")
        try:
            for _ in range(rounds):
                saver = s.start(dll, name="Tobrelle.dll")
                s.wait_window(TITLE, timeout=30)
                xid = s.x_window(TITLE)
                time.sleep(1)
                s.focus(xid)
                start = time.monotonic()
                s.key("space")
                while s.xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$", check=False).split():
                    if time.monotonic() - start > 10:
                        raise RuntimeError("the window did not end")
                times.append(time.monotonic() - start)
                saver.wait(10)
        finally:
            s.run("reg", ["delete", key, "/v", "Managed", "/f"])
    return statistics.median(times), min(times), max(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seconds", nargs="?", type=float, default=10)
    parser.add_argument("--before", help="an earlier build's Tobrelle.dll to measure beside dist's")
    parser.add_argument("--key-rounds", type=int, default=5)
    args = parser.parse_args()
    tobrelle_wine.prepare_standalone(root, "bench")
    builds = [("after", tobrelle_wine.dist_path("Tobrelle.dll"))]
    if args.before:
        builds.insert(0, ("before", os.path.abspath(args.before)))

    print(f"frames per second (median of Wine's reports) and CPU (% of a core) over {args.seconds:.0f} s")
    for label, size, extra in SCREENS:
        for build, dll in builds:
            fps, cpu, reports = measure_rate(dll, size, extra, args.seconds, f"fps-{build}-{size[0]}x{size[1]}")
            print(f"  {label:34} {build:6}: {fps:6.1f} frames/s ({reports} reports), CPU {cpu:5.0f} %")
    print(f"key press to the window's end (median of {args.key_rounds}, min, max), 1024x768")
    for build, dll in builds:
        median, low, high = key_to_end_seconds(dll, args.key_rounds, f"key-{build}")
        print(f"  {build:6}: {median * 1000:5.0f} ms ({low * 1000:.0f} ... {high * 1000:.0f} ms)")


if __name__ == "__main__":
    main()
