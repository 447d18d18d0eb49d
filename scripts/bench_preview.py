#!/usr/bin/env python3
"""The live preview's cost under Wine: the shell drawing the veils into a 152 x 112 preview pane.

Two runs, each measured once for SECONDS after a second's warm-up:
- the real Tobrelle.scr "/p PANE" in a pane of another process, as the Screen Saver Settings host it;
- the same preview window in a pane of its own process (preview-check), where Wine also shows it, and, for
  comparison, that window showing the still (its canvas refused a pixel format).

CPU is the Windows program's own process (user + system time from /proc/PID/stat, Wine's share in it
included, Mesa's threads too) per second, in % of one core. Frames are counted from a relay trace of
opengl32's glReadPixels, which the preview calls once per frame to take the finished frame.
With --before SCR (an earlier build's Tobrelle.scr), that one's preview and this tree's in another process's
pane, ROUNDS times each, alternating, and the ratio of their CPU (below 1: this tree is cheaper).
With --threads N, Mesa's rasteriser runs N threads (LP_NUM_THREADS) instead of one per core: what the preview
costs on a machine of N cores. Every frame is two scenes (the trail pass's, which the copy-back waits for, and
the picture's), and each scene wakes every rasteriser thread, so on many cores most of the CPU is the waking.
Usage: bench_preview.py [SECONDS] [--before SCR] [--rounds N] [--threads N]
"""

import argparse

import os
import re
import statistics
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(root, "tests", "wine"), os.path.join(root, "tests", "harness")]

import tobrelle_wine  # noqa: E402

RELAY_KEY = r"HKCU\Software\Wine\Debug"


def stat_seconds(path):
    """(name, user seconds, system seconds) from a /proc stat file, of a process or of one of its threads."""
    with open(path) as f:
        name, rest = f.read().split("(", 1)[1].rsplit(")", 1)
    fields = rest.split()
    tick = os.sysconf("SC_CLK_TCK")
    return name, int(fields[11]) / tick, int(fields[12]) / tick


def cpu_seconds(pid):
    """(user, system) seconds of a Linux process."""
    return stat_seconds(f"/proc/{pid}/stat")[1:]


def thread_seconds(pid):
    """{thread id: (name, user + system seconds)} of a Linux process's threads."""
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            name, user, system = stat_seconds(f"/proc/{pid}/task/{tid}/stat")
        except OSError:
            continue  # a thread that ended while being listed
        threads[tid] = (name, user + system)
    return threads


def by_thread_kind(before, after, seconds):
    """% of a core per kind of thread: the first thread (the program's own main thread), Mesa's rasteriser
    threads, and the rest (Wine's own and the driver's others)."""
    kinds = {}
    first = min(after, key=int)
    for tid, (name, total) in after.items():
        used = total - before.get(tid, (name, 0.0))[1]
        kind = "main" if tid == first else "llvmpipe" if name.startswith("llvmpipe") else "other"
        kinds[kind] = kinds.get(kind, 0.0) + used * 100 / seconds
    return ", ".join(f"{k} {v:.1f}" for k, v in sorted(kinds.items()))


def frame_times(output, since, until):
    """Wine's timestamps (the host's monotonic clock) of the frames read back between since and until."""
    # The engine reads the trail image back too; the preview's own read asks for BGRA (0x80e1).
    stamps = (float(m) for m in re.findall(
        r"^(\d+\.\d+):[0-9a-f]+:Call opengl32\.glReadPixels\((?:[0-9a-f]+,){4}[0-9a-f]*000080e1,", output, re.M))
    return [t for t in stamps if since <= t <= until]


def measure(process, seconds, label):
    pid = process.program_pid()
    time.sleep(1.0)  # start-up and the first frames
    cpu_from, threads_from, since = cpu_seconds(pid), thread_seconds(pid), time.monotonic()
    time.sleep(seconds)
    cpu_to, threads_to, until = cpu_seconds(pid), thread_seconds(pid), time.monotonic()
    user = (cpu_to[0] - cpu_from[0]) / (until - since)
    system = (cpu_to[1] - cpu_from[1]) / (until - since)
    frames = frame_times(process.output(), since, until)
    gaps = [b - a for a, b in zip(frames, frames[1:])]
    rate = len(frames) / (until - since)
    gap_text = (f", frame gaps median {statistics.median(gaps) * 1000:.1f} ms, max {max(gaps) * 1000:.1f} ms"
                if gaps else "")
    print(f"  {label:44s} {(user + system) * 100:5.1f} % of a core ({system * 100:.1f} % in the kernel), "
          f"{rate:5.1f} frames/s{gap_text}")
    print(f"  {'':44s} by thread: {by_thread_kind(threads_from, threads_to, until - since)}")
    return (user + system) * 100


def wait_output(process, pattern, timeout=20):
    deadline = time.monotonic() + timeout
    while not re.search(pattern, process.output()):
        if time.monotonic() > deadline:
            raise AssertionError(f"{process.name}: no {pattern!r} within {timeout} s")
        time.sleep(0.1)
    return re.search(pattern, process.output())


def traced(session, exe, args, name):
    """Starts the program with the relay trace on; the harness's own helpers run without it."""
    session.wine_debug = "-all,+timestamp,+relay"
    try:
        return session.start(exe, args, name=name)
    finally:
        session.wine_debug = "-all"


def preview_in_pane(s, scr, seconds, label):
    """% of a core of `scr /p` in a 152 x 112 pane of another process, as the Screen Saver Settings host it."""
    host = s.start(tobrelle_wine.probe_path(), ["preview-host", "152", "112", "600"], name="host")
    pane = wait_output(host, r"ready (\d+)").group(1)
    shell = traced(s, scr, ["/p", pane], "Tobrelle.scr")
    cpu = measure(shell, seconds, label)
    s.post(int(pane), 0x10)  # WM_CLOSE: the pane goes, and the preview with it
    shell.wait(15)
    host.stop()
    return cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seconds", nargs="?", type=float, default=10)
    parser.add_argument("--before")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--threads", type=int)
    args = parser.parse_args()
    seconds = args.seconds
    tobrelle_wine.prepare_standalone(root, "bench")
    threads = f", Mesa's rasteriser on {args.threads} threads" if args.threads is not None else ""
    print(f"the live preview at 152 x 112 under Wine, {seconds:.0f} s each{threads}:")
    env = {"LP_NUM_THREADS": str(args.threads)} if args.threads is not None else None
    with tobrelle_wine.WineSession("preview", env=env) as s:
        s.reg_add(RELAY_KEY, "RelayInclude", "opengl32.glReadPixels")
        try:
            if args.before:
                cpu = {"before": [], "after": []}
                for _ in range(args.rounds):
                    for side, scr in (("before", args.before), ("after", tobrelle_wine.dist_path("Tobrelle.scr"))):
                        cpu[side].append(preview_in_pane(s, os.path.abspath(scr), seconds, f"{side}: Tobrelle.scr /p"))
                b, a = statistics.median(cpu["before"]), statistics.median(cpu["after"])
                print(f"  median of {args.rounds} alternating runs: before {b:.1f} %, after {a:.1f} % of a core: "
                      f"ratio {a / b:.3f}")
            else:
                preview_in_pane(s, tobrelle_wine.dist_path("Tobrelle.scr"), seconds,
                                "Tobrelle.scr /p, in another process's pane")
            check_exe = tobrelle_wine.test_program("shell/preview", "preview-check.exe")
            for check_args, label in ((["600"], "the same window in a pane of its own process"),
                                      (["600", "unsettable-pixel-format"], "that window showing the still")):
                check = traced(s, check_exe, check_args, "preview-check")
                wait_output(check, r"ready \d+ (live|still)")
                measure(check, seconds, label)
                check.stop()
        finally:
            s.run("reg", ["delete", RELAY_KEY, "/v", "RelayInclude", "/f"], timeout=60)


if __name__ == "__main__":
    main()
