#!/usr/bin/env python3
"""CPU per frame of the engine off screen, this tree's tobrelle-render against an earlier build's, as ratios
measured in one run.

A frame's CPU is user + system time of the whole tobrelle-render process, Mesa's rasteriser threads included
(getrusage of the ended child), for FRAMES frames more minus for a few: what the set-up, the first frames and
the PNG cost drops out. The two builds run one after the other, ROUNDS times each, alternating, so that a
machine that gets busier or quieter in between affects both alike; each figure is the median of the rounds.
Below 1: this tree is cheaper. Cases are WxH or WxH:VEILS (a look of that many veils, else the default look).

Usage: bench_frame_cpu.py BEFORE_RENDER AFTER_RENDER [--rounds N] [--frames N] [CASE ...]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

FEW_FRAMES = 10


def cpu_seconds(render, size, veils, frames, out):
    """User + system seconds of one tobrelle-render run, all of its threads."""
    command = [render, "--seed", "5", "--size", size, "--frames", str(frames), "--out", out]
    if veils is not None:
        command += ["--veils", str(veils)]
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)}: exit {process.returncode}: {process.stderr.read().decode()}")
    process.stderr.close()
    return usage.ru_utime + usage.ru_stime


def parse_case(text):
    size, _, veils = text.partition(":")
    return size, int(veils) if veils else None


def case_name(size, veils):
    return f"{size}, {'default look' if veils is None else f'{veils} veils'}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("cases", nargs="*", default=["640x480", "640x480:6", "1920x1080", "1920x1080:6"])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--frames", type=int, default=200)
    args = parser.parse_intermixed_args()
    cases = [parse_case(c) for c in args.cases]
    per_frame = {(c, side): [] for c in cases for side in ("before", "after")}
    with tempfile.TemporaryDirectory(prefix="tobrelle-frame-cpu-") as folder:
        out = os.path.join(folder, "frame.png")
        for _ in range(args.rounds):
            for case in cases:
                for side, render in (("before", args.before), ("after", args.after)):
                    many = cpu_seconds(render, *case, FEW_FRAMES + args.frames, out)
                    few = cpu_seconds(render, *case, FEW_FRAMES, out)
                    per_frame[(case, side)].append((many - few) / args.frames)
    print(f"CPU per frame (user + system, all threads), median of {args.rounds} alternating runs of "
          f"{args.frames} frames more minus fewer")
    print(f"{'case':>28} {'before':>9} {'after':>9} {'ratio':>6}")
    for case in cases:
        before = statistics.median(per_frame[(case, "before")]) * 1000
        after = statistics.median(per_frame[(case, "after")]) * 1000
        print(f"{case_name(*case):>28} {before:7.2f}ms {after:7.2f}ms {after / before:6.3f}")


if __name__ == "__main__":
    main()
