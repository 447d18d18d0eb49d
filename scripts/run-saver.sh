#!/usr/bin/env bash
# Shows the saver under Wine: on the current X display, or, with none, on a virtual one for a few seconds,
# saving a screenshot whose path it prints. The Wine prefix lives in build/run-prefix and is made once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$root/build/run-prefix"
shot="$root/build/run-screenshot.png"
seconds=${TOBRELLE_RUN_SECONDS:-6}
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

if [ -f "$root/dist/Tobrelle.scr" ]; then
  program=("$root/dist/Tobrelle.scr" /s)
else
  program=("$root/dist/Tobrelle.dll")
fi

xvfb_pid=
saver_pid=
cleanup() {
  [ -n "$saver_pid" ] && kill -9 -- "-$saver_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A prefix made before Wine's packages changed (its 32-bit half added, say) may no longer start programs.
if [ -f "$prefix/system.reg" ] && ! DISPLAY= wine cmd /c exit 0 >/dev/null 2>&1; then
  rm -rf "$prefix"
fi
if [ ! -f "$prefix/system.reg" ]; then
  echo "making the Wine prefix $prefix (once)..."
  DISPLAY= wineboot -i >/dev/null 2>&1
  wineserver -w
fi

if [ -n "${DISPLAY:-}" ]; then
  echo "showing the saver on $DISPLAY: press a key, click or move the mouse to end it"
  wine "${program[@]}"
  exit 0
fi

number_file="$root/build/run-display"
: >"$number_file"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
number=$(tr -d '[:space:]' <"$number_file")
[ -n "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
echo "no display: showing the saver on a virtual one ($DISPLAY) for $seconds s"
setsid wine "${program[@]}" >/dev/null 2>&1 &
saver_pid=$!
disown "$saver_pid"
sleep "$seconds"
import -window root "$shot"
echo "screenshot: $shot"
