#!/usr/bin/env bash
# Shipped data in the source tree is what its generator makes today: a change of the
# generator or of its table must come with the make target that writes the data again.
# Arguments: the generator, the shipped folder, the make target, and "whole" when the
# folder holds nothing else (then a file the generator no longer makes fails as well).
set -euo pipefail
generator=$1
shipped=$2
target=$3
whole=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$generator" "$work" 2>/dev/null
stale() { echo "$1 is out of date: run make $target"; exit 1; }
if [ "$whole" = whole ]; then
  diff -r "$work" "$shipped" || stale "$shipped"
else
  for f in "$work"/*; do
    cmp "$f" "$shipped/$(basename "$f")" || stale "$shipped/$(basename "$f")"
  done
fi
echo "1 passed, 0 failed"
