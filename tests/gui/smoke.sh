#!/usr/bin/env bash
# Starts the real editor on an X server and checks that a window with a page appears, and
# that a document named on the command line is opened and drawn.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
# Starts the editor with the given arguments and waits for its window; its id goes to $win.
find_window() { win=$(xdotool search --onlyvisible --name '^Papyrin' 2>/dev/null | head -n 1 || true); [ -n "$win" ]; }
start_editor() {
  "$exe" --home "$out/home" "$@" >"$out/log" 2>&1 & APP_PID=$!
  wait_for find_window || { echo "no Papyrin window appeared"; cat "$out/log"; exit 1; }
}
title_names_demo() { title=$(xdotool getwindowname "$win"); [[ "$title" == *demo.pyn* ]]; }
shapes_shown() {
  import -window "$win" "$out/demo.png" 2>/dev/null || return 1
  colour=$(colour_share "$out/demo.png")
  awk -v c="$colour" 'BEGIN { exit !(c > 0.02) }'
}

start_editor
wait_for page_shown || { echo "screenshot shows no page (white share ${white:-none})"; exit 1; }
echo "white share: $white"
kill $APP_PID; wait $APP_PID 2>/dev/null || true

# The demo worksheet: its name in the title, its coloured shapes on the page.
start_editor "$demo"
wait_for title_names_demo || { echo "title without the document: ${title:-none}"; exit 1; }
wait_for shapes_shown || { echo "the document's shapes are not drawn (colour share ${colour:-none})"; exit 1; }
echo "colour share: $colour"
echo "2 passed, 0 failed"
