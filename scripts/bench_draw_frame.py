#!/usr/bin/env python3
"""DrawFrame off screen, this tree against an earlier build, as ratios measured in one run.

Runs the two builds' tobrelle_visual_bench one after the other, ROUNDS times each, alternating so that a
machine that gets busier or quieter in between affects both alike, and prints for each window size the
median time per frame of either side and their ratio (below 1: this tree is cheaper). The earlier build is
made by scripts/build-baseline.sh. Run with LP_NUM_THREADS=0 for the work of one core (steadier on a shared
machine) or without it for Mesa's default threads.

Usage: bench_draw_frame.py BASELINE_BENCH THIS_BENCH [ROUNDS]
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile


def frame_times(bench):
    with tempfile.TemporaryDirectory(prefix="tobrelle-bench-") as folder:
        out = os.path.join(folder, "out.json")
        subprocess.run([bench, "--benchmark_filter=^DrawFrame/", "--benchmark_min_time=0.5",
                        f"--benchmark_out={out}", "--benchmark_out_format=json"], check=True, capture_output=True)
        with open(out) as f:
            results = json.load(f)
    times = {}
    for b in results["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        size = "x".join(b["name"].split("/")[1:3])
        scale = {"us": 1.0, "ms": 1000.0, "ns": 0.001}[b["time_unit"]]
        times[size] = (b["real_time"] * scale, b["cpu_time"] * scale)
    return times


def main():
    baseline, current = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    before, after = {}, {}
    for _ in range(rounds):
        for bench, into in ((baseline, before), (current, after)):
            for size, us in frame_times(bench).items():
                into.setdefault(size, []).append(us)
    # Wall time is what a frame costs; the calling thread's CPU time is all of the work when Mesa renders on
    # that thread (LP_NUM_THREADS=0) and is steadier on a busy machine.
    print(f"DrawFrame per frame, median of {rounds} alternating runs")
    print(f"{'window':>10} {'wall before':>12} {'after':>9} {'ratio':>6}   {'CPU before':>11} {'after':>9} {'ratio':>6}")
    for size in before:
        row = [size]
        for column in (0, 1):
            b = statistics.median(t[column] for t in before[size])
            a = statistics.median(t[column] for t in after[size])
            row += [b, a, a / b]
        print("{:>10} {:10.0f}us {:7.0f}us {:6.3f}   {:9.0f}us {:7.0f}us {:6.3f}".format(*row))


if __name__ == "__main__":
    main()
