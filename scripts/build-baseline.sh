#!/usr/bin/env bash
# Builds the programs of an earlier commit beside the working tree, for benchmarks that compare
# before and after in one run: build/baseline-REV/src (the commit's files), with its Tobrelle.dll
# and its off-screen benchmark built there. Prints the folder. Built once; later runs reuse it.
#   scripts/build-baseline.sh REV
set -euo pipefail
cd "$(dirname "$0")/.."
rev=$(git rev-parse --short=7 "${1:?usage: build-baseline.sh REV}^{commit}")
folder="build/baseline-$rev"
if [ ! -f "$folder/src/CMakeLists.txt" ]; then
  rm -rf "$folder"
  mkdir -p "$folder/src"
  git archive "$rev" | tar -x -C "$folder/src"
fi
(
  cd "$folder/src"
  test -f build/win64/build.ninja || cmake --preset win64 >/dev/null
  cmake --build build/win64 -j "${JOBS:-4}" --target tobrelle_visual_program >/dev/null
  test -f build/bench/build.ninja || cmake --preset bench >/dev/null
  cmake --build build/bench -j "${JOBS:-4}" --target tobrelle_visual_bench >/dev/null
)
echo "$folder"
