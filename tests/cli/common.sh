# Shared by the scripts that run the batch commands from the outside: a scratch folder
# removed at the end, a tally of named checks, and the program run with its own home.
# Sourced after `exe` is set; defines `work`, `check`, `run` and `finish`.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() { # name, condition result
  if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}
run() { "$exe" --home "$work/home" "$@"; }
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
