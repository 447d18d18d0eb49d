"""Frame rate and CPU of tobrelle, the XScreenSaver display mode, on Xvfb, beside tobrelle-render's cost
per frame at the same size in the same run.

  1024x768 (-root), unpaced (-delay 0) and at the default pace: frames per second and % of a core;
  tobrelle-render at 1024x768: milliseconds per frame (the same engine, off screen);
  a 200x150 window with LP_NUM_THREADS=0 (Mesa draws on the calling thread): unpaced, to show how fast
  the machine could draw there, then at the default pace, where it must sleep most of the time;
  a 1024x768 window that is never mapped (-window-id): % of a core, which should be none, since nothing
  of it could be seen;
  with --before MODE (an earlier build's tobrelle): both at 1024x768 at the default pace, ROUNDS runs each,
  alternating, and the ratio of their CPU (this tree's over the earlier one's; below 1: cheaper).

Frames are counted by Mesa's own frame-rate dump (GALLIUM_HUD with GALLIUM_HUD_DUMP_DIR, hidden), so
the program is measured unchanged. CPU is the process's user and system time (all its threads) from
/proc over the same seconds. Usage: bench_display_mode.py [SECONDS] [--before MODE] [--rounds N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "visual", "display_mode", "tests"), os.path.join(ROOT, "visual", "linux_program", "tests"),
                os.path.join(ROOT, "tests", "harness")]
from bounds import wait_until  # noqa: E402
from x_session import XSession  # noqa: E402

MODE = os.path.join(ROOT, "build", "bench", "visual", "display_mode", "tobrelle")
RENDER = os.path.join(ROOT, "build", "bench", "visual", "offscreen", "tobrelle-render")
TICKS = os.sysconf("SC_CLK_TCK")
WARM_UP = 2.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime and stime: fields 14 and 15


def measure(session, arguments, seconds, extra_env=None, mode=MODE):
    """(frames per second, % of a core) of the display mode `mode` over `seconds` after a warm-up."""
    with tempfile.TemporaryDirectory() as hud:
        env = session.env(GALLIUM_HUD="fps", GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_PERIOD="0.5",
                          GALLIUM_HUD_DUMP_DIR=hud, **(extra_env or {}))
        p = session.start([mode, *arguments], env=env)
        dump = os.path.join(hud, "fps")
        wait_until(lambda: os.path.exists(dump) and os.path.getsize(dump) > 0, "the first frame-rate figure",
                   timeout=30)
        time.sleep(WARM_UP)
        with open(dump) as f:
            skip = len(f.read().split())
        cpu0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        cpu1, t1 = cpu_seconds(p.pid), time.monotonic()
        with open(dump) as f:
            values = [float(v) for v in f.read().split()[skip:]]
        p.stop()
    fps = sum(values) / len(values) if values else 0.0
    return fps, 100.0 * (cpu1 - cpu0) / (t1 - t0)


def idle_cpu(session, arguments, seconds):
    """% of a core of tobrelle over `seconds` after its set-up, for a window it must not draw into."""
    p = session.start([MODE, *arguments])
    time.sleep(WARM_UP)
    cpu0, t0 = cpu_seconds(p.pid), time.monotonic()
    time.sleep(seconds)
    cpu1, t1 = cpu_seconds(p.pid), time.monotonic()
    running = p.popen.poll() is None
    p.stop()
    if not running:
        sys.exit(f"tobrelle ended by itself on {arguments}: {p.stderr()}")
    return 100.0 * (cpu1 - cpu0) / (t1 - t0)


def render_ms_per_frame(width, height, frames=200):
    """tobrelle-render's time per frame, without its set-up and the PNG (the difference of two runs)."""
    with tempfile.TemporaryDirectory() as scratch:
        def run(count):
            start = time.monotonic()
            subprocess.run([RENDER, "--size", f"{width}x{height}", "--frames", str(count), "--seed", "1",
                            "--out", os.path.join(scratch, "f.png")], check=True)
            return time.monotonic() - start
        return 1000.0 * (run(frames + 1) - run(1)) / frames


def compare(session, before, seconds, rounds):
    cpu = {"before": [], "after": []}
    fps = {"before": [], "after": []}
    for _ in range(rounds):
        for side, mode in (("before", before), ("after", MODE)):
            rate, load = measure(session, ["-root"], seconds, mode=mode)
            fps[side].append(rate)
            cpu[side].append(load)
    b, a = statistics.median(cpu["before"]), statistics.median(cpu["after"])
    # A machine too busy for 60 frames a second draws fewer of them: the CPU of a frame compares too.
    per_frame = {side: statistics.median(c / f for c, f in zip(cpu[side], fps[side]) if f) for side in cpu}
    print(f"tobrelle 1024x768 default pace, median of {rounds} alternating runs: before {b:5.1f} % of a core at "
          f"{statistics.median(fps['before']):4.1f} frames/s, after {a:5.1f} % at {statistics.median(fps['after']):4.1f}: "
          f"ratio {a / b:.3f}; per frame {10 * per_frame['before']:.2f} and {10 * per_frame['after']:.2f} ms, "
          f"ratio {per_frame['after'] / per_frame['before']:.3f}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seconds", nargs="?", type=float, default=5.0)
    parser.add_argument("--before")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    seconds = args.seconds
    for path in (MODE, RENDER) + ((args.before,) if args.before else ()):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: make tools builds it")
    with XSession("bench", screen=(1024, 768)) as s:
        if args.before:
            compare(s, args.before, seconds, args.rounds)
        fps, cpu = measure(s, ["-root", "-delay", "0"], seconds)
        print(f"tobrelle 1024x768 unpaced:        {fps:6.1f} frames/s at {cpu:5.1f} % of a core "
              f"({1000.0 / fps if fps else 0:.2f} ms a frame)")
        ms = render_ms_per_frame(1024, 768)
        print(f"tobrelle-render 1024x768:         {ms:6.2f} ms a frame ({1000.0 / ms:.1f} frames/s)")
        fps, cpu = measure(s, ["-root"], seconds)
        print(f"tobrelle 1024x768 default pace:   {fps:6.1f} frames/s at {cpu:5.1f} % of a core")

        window = s.x.create_window(0, 0, 200, 150)
        single = {"LP_NUM_THREADS": "0"}
        fps, cpu = measure(s, ["-window-id", str(window), "-delay", "0"], seconds, single)
        print(f"tobrelle 200x150 unpaced, LP_NUM_THREADS=0:      {fps:6.1f} frames/s at {cpu:5.1f} % of a core")
        fps, cpu = measure(s, ["-window-id", str(window)], seconds, single)
        print(f"tobrelle 200x150 default pace, LP_NUM_THREADS=0: {fps:6.1f} frames/s at {cpu:5.1f} % of a core "
              f"(asleep {100.0 - cpu:.0f} % of the time)")

        x = s.x
        unmapped = x.lib.XCreateSimpleWindow(x.display, x.lib.XDefaultRootWindow(x.display), 0, 0, 1024, 768,
                                             0, 0, 0)
        x.lib.XSync(x.display, 0)
        cpu = idle_cpu(s, ["-window-id", str(unmapped)], seconds)
        print(f"tobrelle 1024x768 unmapped window:               {cpu:5.1f} % of a core")


if __name__ == "__main__":
    main()
