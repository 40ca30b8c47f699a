#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS in all, shared evenly, each from its seed
# corpus in fuzz/corpus/<name>/ (new inputs go to a scratch copy, not into the tree).
set -euo pipefail
dir=$1; total=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$dir"/*_fuzz)
[ -e "${targets[0]}" ] || { echo "no fuzz targets"; exit 0; }
each=$(( total / ${#targets[@]} )); [ "$each" -ge 1 ] || each=1
for t in "${targets[@]}"; do
  name=$(basename "$t" _fuzz)
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/"
  echo "== fuzzing $name for ${each}s"
  ASAN_OPTIONS=detect_leaks=0 "$t" -max_total_time="$each" -rss_limit_mb=4096 -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rc=${PIPESTATUS[0]}
  rm -rf "$work"
  [ "$rc" -eq 0 ] || { echo "fuzz target $name failed"; exit "$rc"; }
done
