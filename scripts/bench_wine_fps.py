#!/usr/bin/env python3
"""Frames per second of the real Tobrelle.dll under Wine, at the virtual display's size.

Wine's own "fps" trace channel reports the rate at every buffer swap; this runs the program for a while on a
virtual display and prints the median of those reports after a warm-up. Usage: bench_wine_fps.py [SECONDS]
"""

import os
import re
import statistics
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "wine"))

import tobrelle_wine  # noqa: E402


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    tobrelle_wine.prepare_standalone(root, "bench")
    for size in ((1024, 768), (1920, 1080)):
        with tobrelle_wine.WineSession(f"fps-{size[0]}x{size[1]}", screen=size, wine_debug="-all,+fps") as s:
            saver = s.start(tobrelle_wine.dist_path("Tobrelle.dll"), name="Tobrelle.dll")
            s.wait_window("Tesvarin_VC")
            time.sleep(seconds)
            saver.stop()
            rates = [float(m) for m in re.findall(r"approx ([0-9.]+)fps", saver.output())]
            rates = rates[2:]  # the first reports cover start-up
            if not rates:
                print(f"{size[0]}x{size[1]}: no fps reports (is Wine's fps channel on?)")
                continue
            print(f"Tobrelle.dll under Wine at {size[0]}x{size[1]}: median {statistics.median(rates):.1f} frames/s "
                  f"over {len(rates)} one-second reports (min {min(rates):.1f}, max {max(rates):.1f})")


if __name__ == "__main__":
    main()
