#!/usr/bin/env python3
"""CPU of the real Tobrelle.dll under Wine at a screen's refresh of 60 and of 120 Hz, side by side.

The screens are Xorg's dummy driver with one output whose mode refreshes 60 or 120 times a second (Xvfb has
no rate); Tobrelle.dll draws a frame per refresh, so at 120 Hz it draws twice as many and its CPU per second
should be about twice, its CPU per frame about the same. Frames per second are the median of Wine's "fps"
reports, CPU the program's process (all its threads) from /proc/PID/stat over the same stretch, in % of one
core; the two rates are measured alternately, ROUNDS times each, and the medians are compared.

Usage: bench_refresh_rate.py [SECONDS] [--rounds N]
"""

import argparse
import os
import statistics
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(root, "scripts"), os.path.join(root, "tests", "wine"),
                os.path.join(root, "tests", "harness")]

import tobrelle_wine  # noqa: E402
from bench_wine_fps import measure_rate  # noqa: E402

SCREENS = [
    # label, size, extra environment
    ("200x150, LP_NUM_THREADS=0", (200, 150), {"LP_NUM_THREADS": "0"}),
    ("640x480, Mesa's default threads", (640, 480), {}),
]
RATES = (60, 120)


def measure(size, hertz, extra_env, seconds, name):
    """(frames a second, % of a core) of dist's Tobrelle.dll on one monitor of `size` at `hertz`."""
    fps, cpu, _ = measure_rate(tobrelle_wine.dist_path("Tobrelle.dll"), size, extra_env, seconds, name,
                               monitors=[(0, 0, size[0], size[1], hertz)])
    return fps, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("seconds", nargs="?", type=float, default=6)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    tobrelle_wine.prepare_standalone(root, "bench")
    print(f"frames per second and CPU (% of a core) over {args.seconds:.0f} s, median of {args.rounds} rounds")
    for label, size, extra in SCREENS:
        fps = {hz: [] for hz in RATES}
        cpu = {hz: [] for hz in RATES}
        for k in range(args.rounds):
            for hz in RATES:
                f, c = measure(size, hz, extra, args.seconds, f"refresh-{hz}-{size[0]}x{size[1]}-{k}")
                fps[hz].append(f)
                cpu[hz].append(c)
        m = {hz: (statistics.median(fps[hz]), statistics.median(cpu[hz])) for hz in RATES}
        (f60, c60), (f120, c120) = m[60], m[120]
        per60 = 10.0 * c60 / f60 if f60 else float("nan")  # ms of CPU a frame
        per120 = 10.0 * c120 / f120 if f120 else float("nan")
        print(f"  {label:32} 60 Hz: {f60:5.1f} frames/s, CPU {c60:5.1f} % ({per60:.2f} ms a frame); "
              f"120 Hz: {f120:5.1f} frames/s, CPU {c120:5.1f} % ({per120:.2f} ms a frame); "
              f"CPU ratio 120/60 {c120 / c60 if c60 else float('nan'):.2f}, per frame {per120 / per60:.2f}")


if __name__ == "__main__":
    main()
