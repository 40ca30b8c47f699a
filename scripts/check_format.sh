#!/usr/bin/env bash
# Checks that every C++ source of the project is formatted with the project's
# .clang-format (clang-format 14, the version Debian 12 ships). `make format` fixes it.
# Prints each file that differs and fails when there is one.
set -euo pipefail

ROOT=${1:-$(dirname "$0")/..}
cd "$ROOT"
FORMAT=$(command -v clang-format-14 || true)
if [ -z "$FORMAT" ]; then
    echo "check_format: clang-format-14 is missing (scripts/setup.sh installs it)" >&2
    exit 2
fi

# clang-format names every differing place as FILE:LINE:COL: error: ...
report=$(find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 40 -P "$(nproc)" "$FORMAT" --dry-run --Werror 2>&1 || true)
files=$(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [ -n "$files" ]; then
    sed 's/$/: not formatted (run: make format)/' <<<"$files"
    echo "check_format: $(wc -l <<<"$files") file(s) differ from .clang-format" >&2
    exit 1
fi
