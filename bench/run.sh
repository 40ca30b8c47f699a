#!/usr/bin/env bash
# Runs every benchmark program of a Release build. The window's benchmarks run on the xcb
# platform under a private X server, so that they measure what the window really shows
# (the page view's paint and its way to the display included); then the batch picture
# export is compared with the SVG renderer on the same scene (bench/batch_vs_rsvg.sh).
# Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

# Xvfb names the display it took on the descriptor given, once it accepts clients.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 30 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }

for b in "$build"/bench/*_bench; do
  echo "== $b"
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$b"
done
bash "$here/batch_vs_rsvg.sh" "$build"
bash "$here/batch_folder.sh" "$build"
