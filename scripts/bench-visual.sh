#!/usr/bin/env bash
# Frame rate of the visual engine off screen at 640x480, 1280x720 and 1920x1080, each beside the
# cost of a frame's fixed full-window work (the trail square's clear, the window's clear, one
# textured quad) measured in the same run; the frame at each trail detail (256 to 1024 at 1920x1080,
# to 2048 at 3840x2160) beside the one of 256; and the cost of one Veil::Update. Extra
# arguments go to Google Benchmark, e.g. --benchmark_min_time=2 or --benchmark_filter=DrawFrame.
# Then DrawFrame against the build of an earlier commit (TOBRELLE_BASELINE, by default the frame
# that still cleared the whole buffer twice and read the trail back through client memory), as
# ratios, with Mesa's default threads and with Mesa on the calling thread.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
test -f build/bench/build.ninja || cmake --preset bench >/dev/null
cmake --build build/bench -j 4 --target tobrelle_visual_bench >/dev/null
build/bench/visual/bench/tobrelle_visual_bench "$@"

baseline=$(scripts/build-baseline.sh "${TOBRELLE_BASELINE:-2460266}")
before="$baseline/src/build/bench/visual/bench/tobrelle_visual_bench"
after=build/bench/visual/bench/tobrelle_visual_bench
echo
echo "before: ${TOBRELLE_BASELINE:-2460266}, after: this tree; Mesa's default threads"
python3 scripts/bench_draw_frame.py "$before" "$after" 5
echo "the same with LP_NUM_THREADS=0 (all of the work on one core)"
LP_NUM_THREADS=0 python3 scripts/bench_draw_frame.py "$before" "$after" 5
