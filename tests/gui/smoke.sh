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
# Runs a check again and again until it holds or the deadline (seconds) has passed: a slow,
# shared machine may take long to show a window, but never longer than the deadline.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.2
  done
}
# Starts the editor with the given arguments and waits for its window; its id goes to $win.
find_window() { win=$(xdotool search --onlyvisible --name '^Papyrin' 2>/dev/null | head -n 1 || true); [ -n "$win" ]; }
start_editor() {
  "$exe" --home "$out/home" "$@" >"$out/log" 2>&1 & APP_PID=$!
  wait_for 60 find_window || { echo "no Papyrin window appeared"; cat "$out/log"; exit 1; }
}
# The share of the window's pixels that match: white paper, or saturated colour.
white_share() { convert "$1" -fill black +opaque white -format '%[fx:mean]' info:; }
colour_share() { convert "$1" -colorspace HSL -channel G -separate -format '%[fx:mean]' info:; }
# A page is white paper on a darker background: both must be present in quantity.
page_shown() {
  import -window "$win" "$out/shot.png" 2>/dev/null || return 1
  white=$(white_share "$out/shot.png")
  awk -v w="$white" 'BEGIN { exit !(w > 0.10 && w < 0.95) }'
}
title_names_demo() { title=$(xdotool getwindowname "$win"); [[ "$title" == *demo.pyn* ]]; }
shapes_shown() {
  import -window "$win" "$out/demo.png" 2>/dev/null || return 1
  colour=$(colour_share "$out/demo.png")
  awk -v c="$colour" 'BEGIN { exit !(c > 0.02) }'
}

start_editor
wait_for 60 page_shown || { echo "screenshot shows no page (white share ${white:-none})"; exit 1; }
echo "white share: $white"
kill $APP_PID; wait $APP_PID 2>/dev/null || true

# The demo worksheet: its name in the title, its coloured shapes on the page.
start_editor "$demo"
wait_for 60 title_names_demo || { echo "title without the document: ${title:-none}"; exit 1; }
wait_for 60 shapes_shown || { echo "the document's shapes are not drawn (colour share ${colour:-none})"; exit 1; }
echo "colour share: $colour"
echo "2 passed, 0 failed"
