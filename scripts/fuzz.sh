#!/usr/bin/env bash
# The bounded fuzzing runs of the test suite.
#   fuzz.sh build                           configure (once) and build the libFuzzer programs in build/fuzz
#   fuzz.sh run <program> <corpus> <secs>   fuzz from the committed corpus for that long; fails on any
#                                           crash, hang, leak or sanitizer report
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  build)
    cd "$root"
    test -f build/fuzz/build.ninja || cmake --preset fuzz >/dev/null
    cmake --build build/fuzz --target tobrelle_fuzzers -j 4
    ;;
  run)
    program=$2 seeds=$3 seconds=$4
    name=$(basename "$program")
    found="$root/build/fuzz/corpus/$name" artifacts="$root/build/fuzz/artifacts/$name"
    mkdir -p "$found" "$artifacts"
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    exec "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$found" "$seeds"
    ;;
  *)
    echo "usage: $0 build | run <program> <corpus> <seconds>" >&2
    exit 2
    ;;
esac
