#!/usr/bin/env bash
# A graph made in the real editor: "Einfügen" / "Schaubild...", a function typed into
# "Gleichung", OK, saved with Ctrl+S, and the saved file read back by the batch commands.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
home="$out/home"
sheet="$out/blatt.pyn"
fail() { echo "FAIL: $*"; cat "$out/log" 2>/dev/null || true; exit 1; }

window_named() { xdotool search --name "$1" 2>/dev/null | head -n 1; }
shows() { [ -n "$(window_named "$1")" ]; }
closed() { [ -z "$(window_named "$1")" ]; }
main_window() { win=$(window_named '^Papyrin - '); [ -n "$win" ]; }
dumped() { QT_QPA_PLATFORM=offscreen "$exe" --dump "$sheet" 2>/dev/null | grep -F "$1" >/dev/null; }

# Presses keys in the window until the expected window appears: a busy machine may lose a
# key while a menu or dialog is still opening.
keys_until() {
  local target=$1 expected=$2
  shift 2
  local deadline=$((SECONDS + 60))
  until shows "$expected"; do
    [ $SECONDS -lt $deadline ] || return 1
    xdotool windowfocus --sync "$target" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
    wait_for_within 3 shows "$expected" && break
    xdotool key Escape 2>/dev/null || true
  done
}

cp "$demo" "$sheet"
"$exe" --home "$home" "$sheet" >"$out/log" 2>&1 & APP_PID=$!
wait_for main_window || fail "no Papyrin window appeared"
wait_for page_shown || fail "no page on the screen"

keys_until "$win" '^Schaubild$' alt+e b || fail "Schaubild did not open from the menu"
graph=$(window_named '^Schaubild$')
keys_until "$graph" '^Gleichung$' alt+f || fail "Gleichung did not open"
formula=$(window_named '^Gleichung$')
xdotool windowfocus --sync "$formula" 2>/dev/null || true
xdotool type --delay 50 "x^2/4-2"
xdotool key Return
wait_for closed '^Gleichung$' || fail "Gleichung stayed open"
xdotool windowfocus --sync "$graph" 2>/dev/null || true
xdotool key Return
wait_for closed '^Schaubild$' || fail "Schaubild stayed open"

xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
wait_for dumped "y=x^2/4-2;[0;10]" || fail "the saved sheet holds no graph with the curve"
QT_QPA_PLATFORM=offscreen "$exe" --dump "$sheet" | grep -F "Funktion(" | grep -F "y=x^2/4-2" >/dev/null ||
  fail "the curve object is missing"
QT_QPA_PLATFORM=offscreen "$exe" --export-png "$out/page.png" "$sheet" || fail "export failed"
[ -s "$out/page.png" ] || fail "empty export"
echo "1 passed, 0 failed"
