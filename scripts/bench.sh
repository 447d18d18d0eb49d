#!/usr/bin/env bash
# Every benchmark of the project, each printing figures measured in one run (the machine may be busy:
# compare the ratios, not the absolute times).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== visual engine off screen"
scripts/bench-visual.sh "$@"
echo "== the real Tobrelle.dll under Wine"
python3 scripts/bench_wine_fps.py 10
