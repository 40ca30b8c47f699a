#!/usr/bin/env bash
# Pages per second per processor for a folder of 100 worksheets (copies of the demo
# worksheet, 4 pages each) exported to PNG at 150 dpi in one call with -j (default: every
# processor), and the CPU seconds a page.
# Usage: bench/batch_folder.sh BUILD_DIR [JOBS]
set -euo pipefail
build=${1:?usage: bench/batch_folder.sh BUILD_DIR [JOBS]}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/out"
for i in $(seq -w 1 100); do cp "$root/data/demo.pyn" "$work/in/blatt$i.pyn"; done
start=$(date +%s.%N)
/usr/bin/time -o "$work/time" -f '%U %S' "$build/src/papyrin" --home "$work/home" \
  --export-png "$work/out/%n-%p.png" -j "$jobs" "$work/in" >/dev/null 2>&1
t=$(cat "$work/time")
end=$(date +%s.%N)
pages=$(ls "$work/out" | wc -l)
awk -v p="$pages" -v w="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" -v c="$t" -v j="$jobs" 'BEGIN {
  split(c, u, " "); cpu = u[1] + u[2];
  printf "folder of 100 worksheets: %d pages, %.2f s wall, %.2f s CPU with -j %d\n", p, w, cpu, j;
  printf "pages per second per processor: %.1f (wall, %d processors); %.1f pages per CPU second\n", p / w / j, j, p / cpu }'
