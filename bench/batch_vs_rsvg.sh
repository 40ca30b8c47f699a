#!/usr/bin/env bash
# The batch picture export against the SVG renderer rsvg-convert (Debian's librsvg2-bin) on
# the same generated scene of 10,000 shapes, both writing a PNG of 1654 x 2331 pixels:
# the CPU time (user + system) of each whole process, median of RUNS runs taken in turn,
# and the ratio of the medians.
# Usage: bench/batch_vs_rsvg.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: bench/batch_vs_rsvg.sh BUILD_DIR [RUNS]}
runs=${2:-5}
papyrin="$build/src/papyrin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/papyrin_make_scene" "$work/scene" 10000

# CPU seconds of one run of the command.
cpu() {
  /usr/bin/time -o "$work/time" -f '%U %S' "$@" >/dev/null 2>&1
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/time"
}
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

: >"$work/ours"
: >"$work/theirs"
for _ in $(seq "$runs"); do
  cpu "$papyrin" --home "$work/home" --export-png "$work/ours.png" --dpi 200 "$work/scene.pyn" >>"$work/ours"
  cpu rsvg-convert -o "$work/theirs.png" "$work/scene.svg" >>"$work/theirs"
done
ours=$(median <"$work/ours")
theirs=$(median <"$work/theirs")
echo "batch PNG of 10,000 shapes: papyrin ${ours} s CPU, rsvg-convert ${theirs} s CPU (medians of $runs)"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio papyrin / rsvg-convert: %.2f\n", a / b }'
