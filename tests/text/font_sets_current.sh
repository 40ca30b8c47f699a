#!/usr/bin/env bash
# The shipped special-character sets in the source tree are what their generator makes
# today: a change of the table must come with `make fontsets`.
set -euo pipefail
generator=$1
shipped=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generator" "$work"
for f in "$work"/F*.pyf; do
  cmp "$f" "$shipped/$(basename "$f")" || { echo "data/$(basename "$f") is out of date: run make fontsets"; exit 1; }
done
echo "1 passed, 0 failed"
