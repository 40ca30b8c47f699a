#!/usr/bin/env bash
# Starts the real editor on an X server and checks that a window with a page appears, and
# that a document named on the command line is opened and drawn.
set -euo pipefail
exe=$1
demo=$2
out=$(mktemp -d)
# Only the processes started here are stopped: an empty id must never become "kill 0",
# which would stop the whole process group (the test runner with it).
cleanup() {
  for pid in ${APP_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # Let the server pick a free display itself, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 & XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$out/display")
fi
export QT_QPA_PLATFORM=xcb
# Starts the editor with the given arguments and waits for its window; its id goes to $win.
start_editor() {
  "$exe" --home "$out/home" "$@" >"$out/log" 2>&1 & APP_PID=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Papyrin' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no Papyrin window appeared"; cat "$out/log"; exit 1; }
  sleep 1
}

start_editor
import -window root "$out/shot.png"
# A page is white paper on a darker background: both must be present in quantity.
white=$(convert "$out/shot.png" -fill black +opaque white -format '%[fx:mean]' info:)
echo "white share: $white"
awk -v w="$white" 'BEGIN { exit !(w > 0.10 && w < 0.95) }' || { echo "screenshot shows no page"; exit 1; }
kill $APP_PID; wait $APP_PID 2>/dev/null || true

# The demo worksheet: its name in the title, its coloured shapes on the page.
start_editor "$demo"
title=$(xdotool getwindowname "$win")
[[ "$title" == *demo.pyn* ]] || { echo "title without the document: $title"; exit 1; }
import -window root "$out/demo.png"
colour=$(convert "$out/demo.png" -colorspace HSL -channel G -separate -format '%[fx:mean]' info:)
echo "colour share: $colour"
awk -v c="$colour" 'BEGIN { exit !(c > 0.02) }' || { echo "the document's shapes are not drawn"; exit 1; }
echo "2 passed, 0 failed"
