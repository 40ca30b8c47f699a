#!/usr/bin/env bash
# The real editor on an X server: the configuration file across restarts, closing through
# the menu, and a second start handing its file to the running editor.
set -euo pipefail
exe=$1
demo=$2
out=$(mktemp -d)
# Only the processes started here are stopped, by their ids.
cleanup() {
  for pid in ${APP_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 & XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$out/display")
fi
export QT_QPA_PLATFORM=xcb
home="$out/home"
fail() { echo "FAIL: $*"; cat "$out/log" 2>/dev/null || true; exit 1; }

# Waits up to 20 s for a command to succeed.
wait_for() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
window_id() { xdotool search --name '^Papyrin - ' 2>/dev/null | head -n 1; }
has_window() { win=$(window_id); [ -n "$win" ]; }
title_has() { [[ "$(xdotool getwindowname "$(window_id)" 2>/dev/null)" == *"$1"* ]]; }
gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

start_editor() {
  "$exe" --home "$home" "$@" >"$out/log" 2>&1 & APP_PID=$!
  wait_for has_window || fail "no Papyrin window appeared"
  wait_for title_has "[" || fail "no title"
}

# Closes through "&Datei" / "&Beenden", as a person would, and waits for the end.
quit_editor() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers alt+d
  sleep 0.3 # the menu opens on the next event-loop turn; the wait below has a deadline
  xdotool key b
  wait_for gone || fail "the editor did not end after Beenden"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}

passed=0
start_editor
[ ! -e "$home/PAPYRIN.CFG" ] || fail "configuration written before closing"
import -window root "$out/shot.png"
white=$(convert "$out/shot.png" -fill black +opaque white -format '%[fx:mean]' info:)
awk -v w="$white" 'BEGIN { exit !(w > 0.10 && w < 0.95) }' || fail "no page on the screen"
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
( cd "$out" && timeout 20 "$exe" --home "$home" "Mein Blatt.pyn" ) || fail "second start did not end cleanly"
kill -0 "$first" || fail "the running editor ended"
wait_for title_has "$out/Mein Blatt.pyn" || fail "the handed-over file is not shown: $(xdotool getwindowname "$(window_id)")"
[ "$(xdotool search --name '^Papyrin - ' | wc -l)" -eq 1 ] || fail "a second window appeared"
passed=$((passed + 1))
quit_editor

echo "$passed passed, 0 failed"
