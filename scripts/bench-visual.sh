#!/usr/bin/env bash
# Frame rate of the visual engine off screen at 640x480, 1280x720 and 1920x1080, each beside the
# cost of a frame's fixed full-window work (two clears, one textured blended quad) measured in
# the same run, and the cost of one Veil::Update. Extra arguments go to Google Benchmark, e.g.
# --benchmark_min_time=2 or --benchmark_filter=DrawFrame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
test -f build/bench/build.ninja || cmake --preset bench >/dev/null
cmake --build build/bench -j 4 --target tobrelle_visual_bench >/dev/null
exec build/bench/visual/bench/tobrelle_visual_bench "$@"
