#!/usr/bin/env bash
# The libraries in the real editor. Building blocks: one inserted, undone, another
# inserted at a chosen place, the sheet saved and read back with --dump. Worksheets: the
# shipped library searched, page 2 of an entry and of its solution previewed, and the
# solution opened from the list.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
home="$out/home"
sheet="$out/blatt.pyn"

title_has() { xdotool getwindowname "$win" 2>/dev/null | grep -F "$1" >/dev/null; }
focus() {
  xdotool mousemove --window "$1" 40 40 2>/dev/null || true
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
}
# The preview part of the browser (its right column, without the switches above and the
# page buttons below, so that a blinking caret or a focus frame does not count), and
# waiting until it shows a page that differs from an earlier picture.
shot() {
  import -window "$browser" "$out/window.png" 2>/dev/null || return 1
  local w h
  read -r w h < <(identify -format '%w %h\n' "$out/window.png")
  convert "$out/window.png" -crop "$((w * 40 / 100))x$((h * 60 / 100))+$((w * 55 / 100))+$((h * 15 / 100))" +repage "$1"
}
has_ink() { awk -v d="$(convert "$1" -threshold 50% -format '%[fx:mean]' info:)" 'BEGIN { exit !(d < 0.995) }'; }
# A preview picture taken once two shots in a row agree: the last keystroke's page has
# landed.
settled_shot() {
  settled() {
    shot "$out/again.png" && cmp -s <(convert "$1" rgb:-) <(convert "$out/again.png" rgb:-) ||
      { cp "$out/again.png" "$1"; false; }
  }
  shot "$1" && wait_for settled "$1"
}
changed_from() {
  shot "$out/now.png" && has_ink "$out/now.png" &&
    ! cmp -s <(convert "$1" rgb:-) <(convert "$out/now.png" rgb:-)
}

# The position dialog of an insert: x and y typed, then OK.
place_at() {
  keys_until "$browser" '^Wo einf' alt+e || fail "the position dialog did not open"
  local dialog
  dialog=$(window_named '^Wo einf')
  focus "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 50 "$1"
  xdotool key Tab ctrl+a
  xdotool type --delay 50 "$2"
  xdotool key Return
  wait_for closed '^Wo einf' || fail "the position dialog stayed open"
}

cp "$demo" "$sheet"
"$exe" --home "$home" "$sheet" >"$out/log" 2>&1 & APP_PID=$!
wait_for main_window || fail "no Papyrin window appeared"
wait_for page_shown || fail "no page on the screen"

# --- building blocks --------------------------------------------------------------
keys_until "$win" '^Bausteine-Bibliothek - ' alt+t b || fail "the building blocks did not open"
browser=$(window_named '^Bausteine-Bibliothek - ')
place_at 3 4
focus "$win"
xdotool key --clearmodifiers ctrl+z
focus "$browser"
xdotool key --clearmodifiers alt+i Down
place_at 5 6
focus "$win"
xdotool key --clearmodifiers ctrl+s
wait_for dumped "5,00/6,00/" || fail "the saved sheet holds no block at (5, 6)"
dumped "3,00/4,00/" && fail "the undone block is still in the sheet"
focus "$browser"
xdotool key --clearmodifiers Escape
wait_for closed '^Bausteine-Bibliothek' || fail "the browser did not close"

# --- worksheets --------------------------------------------------------------------
keys_until "$win" 'Bibliothek - .*Arbeitsblaetter.pyb' alt+t a || fail "the worksheets did not open"
browser=$(window_named 'Bibliothek - .*Arbeitsblaetter.pyb')
focus "$browser"
shot "$out/first.png"
xdotool key --clearmodifiers alt+k Down # "Klasse 6"
xdotool key --clearmodifiers alt+s
xdotool type --delay 80 "BRUCH"
wait_for changed_from "$out/first.png" || fail "the worksheet found by the search did not show"
settled_shot "$out/page1.png"
xdotool key --clearmodifiers ctrl+Next
wait_for changed_from "$out/page1.png" || fail "page 2 of the worksheet did not show"
settled_shot "$out/page2.png"
xdotool key --clearmodifiers alt+l
wait_for changed_from "$out/page2.png" || fail "the solution did not show"
settled_shot "$out/solution1.png"
xdotool key --clearmodifiers ctrl+Next
wait_for changed_from "$out/solution1.png" || fail "page 2 of the solution did not show"
xdotool key --clearmodifiers alt+i Return
wait_for title_has "Brueche_Loesung.pyn" || fail "the solution did not open as the document"
echo "1 passed, 0 failed"
