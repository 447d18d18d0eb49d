#!/usr/bin/env bash
# Builds the programs of an earlier commit beside the working tree, for benchmarks that compare
# before and after in one run: build/baseline-REV/src (the commit's files), with its Tobrelle.dll
# and Tobrelle.scr (build/win64) and its tobrelle-render, display mode tobrelle and off-screen
# benchmark (build/bench) built there. Prints the folder. Built once; later runs reuse it.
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
  # Older commits have no shell target of this name; what they have is built.
  cmake --build build/win64 -j "${JOBS:-4}" --target tobrelle_visual_program >/dev/null
  cmake --build build/win64 -j "${JOBS:-4}" --target tobrelle_shell >/dev/null 2>&1 || true
  test -f build/bench/build.ninja || cmake --preset bench >/dev/null
  cmake --build build/bench -j "${JOBS:-4}" --target tobrelle_visual_bench tobrelle-render >/dev/null
  cmake --build build/bench -j "${JOBS:-4}" --target tobrelle >/dev/null 2>&1 || true
)
echo "$folder"
