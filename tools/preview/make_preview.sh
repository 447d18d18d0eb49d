#!/usr/bin/env bash
# The preview pane's still picture: 152 x 112, the size of the Display Properties preview, rendered by the
# project's own off-screen renderer. Seed 2510 gives a yellow and two pink veils; 121 frames at 33 ms
# let their trails build up for four seconds.
#   tools/preview/make_preview.sh [RENDERER]   (default: dist/linux/tobrelle-render)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
render=${1:-$root/dist/linux/tobrelle-render}
png=$(mktemp --suffix .png)
trap 'rm -f "$png"' EXIT
"$render" --seed 2510 --size 152x112 --frames 121 --step-ms 33 --out "$png"
# A plain 24-bit Windows bitmap (40-byte header), as LoadImage takes it from the resources.
convert "$png" -type TrueColor BMP3:"$root/shell/preview/win32/preview.bmp"
