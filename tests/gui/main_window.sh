#!/usr/bin/env bash
# The real editor on an X server: the configuration file across restarts, closing through
# the menu, and a second start handing its file to the running editor.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
home="$out/home"

window_id() { xdotool search --name '^Papyrin - ' 2>/dev/null | head -n 1; }
has_window() { win=$(window_id); [ -n "$win" ]; }
title_has() { [[ "$(xdotool getwindowname "$(window_id)" 2>/dev/null)" == *"$1"* ]]; }
gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

start_editor() {
  "$exe" --home "$home" "$@" >"$out/log" 2>&1 & APP_PID=$!
  wait_for has_window || fail "no Papyrin window appeared"
  wait_for title_has "[" || fail "no title"
}

# Closes through "&Datei" / "&Beenden", as a person would, and waits for the end. A busy
# machine may swallow the key for the menu item while the menu is still opening: then the
# menu is closed and opened again, until the deadline.
quit_by_menu() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers alt+d
  xdotool key b
  wait_for_within 3 gone || { xdotool key Escape Escape 2>/dev/null || true; return 1; }
}
quit_editor() {
  local deadline=$((SECONDS + 40))
  until quit_by_menu; do
    [ $SECONDS -lt $deadline ] || fail "the editor did not end after Beenden"
  done
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}
passed=0
start_editor
[ ! -e "$home/PAPYRIN.CFG" ] || fail "configuration written before closing"
wait_for page_shown || fail "no page on the screen (white share ${white:-none})"
quit_editor
[ -s "$home/PAPYRIN.CFG" ] || fail "closing did not write the configuration"
cp "$home/PAPYRIN.CFG" "$out/first.cfg"
passed=$((passed + 1))

start_editor
quit_editor
cmp "$out/first.cfg" "$home/PAPYRIN.CFG" || fail "configuration changed between two runs"
passed=$((passed + 1))

# A second start hands its document over and ends; the running editor shows it.
cp "$demo" "$out/Mein Blatt.pyn"
start_editor
first=$APP_PID
( cd "$out" && timeout 60 "$exe" --home "$home" "Mein Blatt.pyn" ) || fail "second start did not end cleanly"
kill -0 "$first" || fail "the running editor ended"
wait_for title_has "$out/Mein Blatt.pyn" || fail "the handed-over file is not shown: $(xdotool getwindowname "$(window_id)")"
[ "$(xdotool search --name '^Papyrin - ' | wc -l)" -eq 1 ] || fail "a second window appeared"
passed=$((passed + 1))
quit_editor

echo "$passed passed, 0 failed"
