#!/usr/bin/env python3
"""Show mode's timing under Wine, as medians over several runs of the real Tobrelle.scr "/s" with a WAV loop:

- start to first frame: from starting the shell to the visual program's first buffer swap;
- window end to shell end: from the visual window's disappearance to the shell process's end;
- window end to silence: from the visual window's disappearance to the last sound reaching the capture;
- shell CPU: the shell process's own CPU time (Wine's share in it included) per second of show mode.

All times are on the host's monotonic clock, which Wine's GetTickCount and its trace timestamps also use.
Usage: bench_show_mode.py [RUNS]
"""

import os
import re
import shutil
import statistics
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(root, "tests", "wine"), os.path.join(root, "tests", "harness")]

import tobrelle_wine  # noqa: E402
from program_names import SHOW_WINDOW_TITLE, VISUAL_WINDOW_TITLE  # noqa: E402

SHOW_SECONDS = 5.0


def cpu_seconds(pid):
    """User + system time of a Linux process (the Windows program under Wine is one)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(index):
    with tobrelle_wine.WineSession(f"show-{index}", wine_debug="-all,+timestamp,+fps") as s:
        folder = os.path.join(s.dir, "saver")
        os.makedirs(folder)
        for name in ("Tobrelle.scr", "Tobrelle.dll"):
            shutil.copy(tobrelle_wine.dist_path(name), folder)
        tone = tobrelle_wine.make_tone(os.path.join(s.dir, "loop.wav"), seconds=1.0)
        tobrelle_wine.write_settings(folder, source=2, repeat=0, path=s.unix_to_windows(tone))
        started = time.monotonic()
        shell = s.start(os.path.join(folder, "Tobrelle.scr"), ["/s"], name="Tobrelle.scr")
        s.wait_window(VISUAL_WINDOW_TITLE, timeout=30)
        show = s.wait_window(SHOW_WINDOW_TITLE)
        cpu_from, at = cpu_seconds(shell.pid), time.monotonic()
        time.sleep(SHOW_SECONDS)
        cpu_per_second = (cpu_seconds(shell.pid) - cpu_from) / (time.monotonic() - at)
        watch = s.start(tobrelle_wine.probe_path(), ["watch-end", VISUAL_WINDOW_TITLE, str(show.pid), "30"], name="watch")
        while "watching" not in watch.output():
            time.sleep(0.01)
        s.focus(s.x_window(VISUAL_WINDOW_TITLE))
        s.key("space")
        sound = s.sound_file()
        last_size, last_growth = os.path.getsize(sound), time.monotonic()
        while shell.poll() is None or time.monotonic() - last_growth < 1.0:
            size = os.path.getsize(sound)
            if size != last_size:
                last_size, last_growth = size, time.monotonic()
            time.sleep(0.002)
        watch.wait(30)
        out = watch.output()
        gone = int(re.search(r"gone (\d+)", out).group(1)) / 1000
        ended = int(re.search(r"ended (\d+)", out).group(1)) / 1000
        first = re.search(r"^(\d+\.\d+):[0-9a-f]+:trace:fps", shell.output(), re.M)
        return {
            "start to first frame": float(first.group(1)) - started if first else float("nan"),
            "window end to shell end": ended - gone,
            "window end to silence": last_growth - gone,
            "shell CPU per second": cpu_per_second,
        }


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    tobrelle_wine.prepare_standalone(root, "bench")
    results = [one_run(i) for i in range(runs)]
    print(f"show mode under Wine, medians of {runs} runs (each run's figure in brackets):")
    for key in results[0]:
        values = [r[key] for r in results]
        unit, scale = ("ms CPU/s", 1000) if "CPU" in key else ("ms", 1000)
        print(f"  {key:26s} {statistics.median(values) * scale:8.1f} {unit}   "
              f"[{', '.join(f'{v * scale:.1f}' for v in values)}]")


if __name__ == "__main__":
    main()
