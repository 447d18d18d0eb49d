#!/usr/bin/env bash
# Every benchmark of the project, each printing figures measured in one run (the machine may be busy:
# compare the ratios, not the absolute times).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== visual engine off screen"
scripts/bench-visual.sh "$@"
echo "== the XScreenSaver display mode tobrelle on Xvfb"
python3 scripts/bench_display_mode.py 5
echo "== tobrelle-wayland under headless sway against tobrelle on Xvfb"
python3 scripts/bench_wayland.py 5
echo "== the real Tobrelle.dll under Wine, before (${TOBRELLE_BASELINE:-2460266}: unpaced) and after"
baseline=$(scripts/build-baseline.sh "${TOBRELLE_BASELINE:-2460266}")
python3 scripts/bench_wine_fps.py 10 --before "$baseline/src/build/win64/visual/saver/Tobrelle.dll"
echo "== show mode under Wine"
python3 scripts/bench_show_mode.py 5
echo "== the live preview under Wine"
python3 scripts/bench_preview.py 10
echo "== the shell's own time per music check (CD supervision every 200 ms, MP3 every 1000 ms)"
build/bench/shell/music/tests/tobrelle-music-bench --benchmark_min_time=0.2
