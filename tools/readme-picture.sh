#!/usr/bin/env bash
# The README's picture, rendered by the project's own off-screen renderer: an 800 x 600 window after
# 300 frames of 16 ms, seed 3 (a yellow and a pink veil).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"${1:-$root/dist/linux/tobrelle-render}" --seed 3 --size 800x600 --frames 300 --step-ms 16 --out "$root/docs/tobrelle.png"
