#!/usr/bin/env bash
# Every benchmark of the project, each printing figures measured in one run (the machine may be busy:
# compare the ratios, not the absolute times).
#
# First this tree against a build of an earlier commit (TOBRELLE_BASE, by default 216c984, the engine
# before its frame was made cheaper), built under build/baseline-REV by scripts/build-baseline.sh, each
# pair measured alternately in the same run, as ratios of CPU (user + system, Mesa's threads included):
# the engine's frame off screen, the display mode at its default pace, the live preview under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(scripts/build-baseline.sh "${TOBRELLE_BASE:-216c984}")
echo "== the engine's frame off screen against ${TOBRELLE_BASE:-216c984}"
python3 scripts/bench_frame_cpu.py "$base/src/build/bench/visual/offscreen/tobrelle-render" \
  build/bench/visual/offscreen/tobrelle-render
echo "== the XScreenSaver display mode tobrelle on Xvfb, first against ${TOBRELLE_BASE:-216c984}"
python3 scripts/bench_display_mode.py 5 --before "$base/src/build/bench/visual/display_mode/tobrelle" --rounds 5
echo "== the live preview under Wine, first against ${TOBRELLE_BASE:-216c984}"
python3 scripts/bench_preview.py 5 --before "$base/src/build/win64/shell/Tobrelle.scr" --rounds 3
echo
echo "== visual engine off screen, and its frame at each trail detail"
scripts/bench-visual.sh "$@"
echo "== tobrelle-wayland under headless sway against tobrelle on Xvfb"
python3 scripts/bench_wayland.py 5
echo "== the real Tobrelle.dll under Wine, before (${TOBRELLE_BASELINE:-2460266}: unpaced) and after"
baseline=$(scripts/build-baseline.sh "${TOBRELLE_BASELINE:-2460266}")
python3 scripts/bench_wine_fps.py 10 --before "$baseline/src/build/win64/visual/saver/Tobrelle.dll"
echo "== Tobrelle.dll under Wine on a screen of 60 Hz and of 120 Hz: a frame per refresh, CPU side by side"
python3 scripts/bench_refresh_rate.py 6 --rounds 3
echo "== show mode under Wine"
python3 scripts/bench_show_mode.py 5
echo "== the shell's own time per music check (CD supervision every 200 ms, MP3 every 1000 ms)"
build/bench/shell/music/tests/tobrelle-music-bench --benchmark_min_time=0.2
echo "== each program's CPU while shown and while nothing of it is seen (the goal: at most 1 % of a core unseen)"
python3 scripts/bench_unseen.py 5
