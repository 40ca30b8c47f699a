#!/usr/bin/env bash
# A graph made in the real editor: "Einfügen" / "Schaubild...", a function typed into
# "Gleichung", OK, saved with Ctrl+S, and the saved file read back by the batch commands.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
home="$out/home"
sheet="$out/blatt.pyn"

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
