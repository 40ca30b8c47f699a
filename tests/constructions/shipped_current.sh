#!/usr/bin/env bash
# The shipped construction macros in the source tree are what their generator makes today:
# a change of the objects or of the generator must come with `make macros`.
set -euo pipefail
generator=$1
shipped=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$generator" "$work" 2>/dev/null
diff -r "$work" "$shipped" || { echo "data/makros is out of date: run make macros"; exit 1; }
echo "1 passed, 0 failed"
