#!/usr/bin/env bash
# A construction built in the real editor: "Einfügen" / "Konstruktion...", three points
# joined by "Linie durch 2 Punkte", the shipped circumcircle macro played on them, OK; the
# construction opened again by a double click, a corner dragged, OK; "Rückgängig" on the
# page brings back the construction as it was before that drag; the saved file shows the
# dependent objects with their references. GUI_SHOTS=DIR keeps the screenshots.
exe=$1
source "$(dirname "$0")/common.sh"
home="$out/home"
sheet="$out/konstruktion.pyn"

keep_shot() { if [ -n "${GUI_SHOTS:-}" ]; then mkdir -p "$GUI_SHOTS"; cp "$1" "$GUI_SHOTS/$2"; fi; }

# The top-left corner of the white paper below the tool bars of a window ("X Y", window
# pixels); the bars hold white fields of their own, so the search starts lower down.
paper_corner() { # window, name of the screenshot, first row searched
  import -window "$1" "$out/$2.png" 2>/dev/null || return 1
  local geometry top=$3
  geometry=$(convert "$out/$2.png" -crop +0+"$top" +repage -fill black +opaque white -trim \
    -format '%X %Y %w %h' info: 2>/dev/null) || return 1
  set -- $geometry
  [ "${3:-0}" -gt 200 ] && [ "${4:-0}" -gt 200 ] || return 1
  corner="$(( ${1#+} )) $(( ${2#+} + top ))"
}
paper_at() { paper_corner "$@" && read -r cx cy <<<"$corner"; }

# Pointer actions in a window, at paper pixels.
click_at() { xdotool mousemove --window "$1" $((cx + $2)) $((cy + $3)) click 1; }
drag_at() {
  xdotool mousemove --window "$1" $((cx + $2)) $((cy + $3)) mousedown 1
  xdotool mousemove --window "$1" $(( cx + ($2 + $4) / 2 )) $(( cy + ($3 + $5) / 2 ))
  xdotool mousemove --window "$1" $((cx + $4)) $((cy + $5)) mouseup 1
}
# The top-left corner of the black drawing on the sheet of a window, below row cy.
drawing_box() { # window, screenshot name
  import -window "$1" "$out/$2.png" 2>/dev/null || return 1
  local geometry
  geometry=$(convert "$out/$2.png" -crop 860x480+12+"$cy" +repage -fuzz 25% -fill white \
    +opaque black -trim -format '%X %Y %w' info: 2>/dev/null) || return 1
  set -- $geometry
  [ "${3:-0}" -gt 100 ] || return 1
  box="$(( ${1#+} )) $(( ${2#+} ))"
}
saved() { [ -s "$sheet" ] && dump | grep -F "Kreis(M,P)" >/dev/null; }

"$exe" --home "$home" >"$out/log" 2>&1 & APP_PID=$!
wait_for main_window || fail "no Papyrin window appeared"
wait_for page_shown || fail "no page on the screen"
xdotool mousemove --window "$win" 400 400

# Insert a construction: the editor opens on it.
keys_until "$win" '^Konstruktion$' alt+e s || fail "Konstruktion did not open from the menu"
geo=$(window_named '^Konstruktion$')
wait_for paper_at "$geo" editor 90 || fail "no sheet in the editor"
xdotool windowfocus --sync "$geo" 2>/dev/null || true
A="150 150"; B="420 170"; C="250 380"
xdotool key alt+2
for p in "$A" "$B" "$C"; do click_at "$geo" $p; done
import -window "$geo" "$out/points.png" 2>/dev/null && keep_shot "$out/points.png" points.png
xdotool key alt+6
drag_at "$geo" $A $B
drag_at "$geo" $B $C
drag_at "$geo" $C $A
import -window "$geo" "$out/sides.png" 2>/dev/null && keep_shot "$out/sides.png" sides.png
xdotool key alt+m
wait_for shows '^Makro ausführen' || fail "Makro ausführen did not open"
macro=$(window_named '^Makro ausführen')
xdotool windowfocus --sync "$macro" 2>/dev/null || true
xdotool type --delay 80 "Umkreis"
xdotool key Return
wait_for closed '^Makro ausführen' || fail "the macro dialog stayed open"
for p in "$A" "$B" "$C"; do click_at "$geo" $p; done
wait_for drawing_box "$geo" built || fail "nothing drawn in the editor"
read -r b1x b1y <<<"$box"
keep_shot "$out/built.png" built.png
xdotool windowfocus --sync "$geo" 2>/dev/null || true
xdotool key Return
wait_for closed '^Konstruktion$' || fail "the editor stayed open after OK"

# Saved once as it was built.
xdotool windowfocus --sync "$win" 2>/dev/null || true
keys_until "$win" '^Speichern unter' ctrl+s || fail "no save dialog"
xdotool type --delay 30 "$sheet"
xdotool key Return
wait_for saved || fail "the saved sheet holds no circle through a point"
dump >"$out/before.txt"
grep -E "Gerade \(AB\).* -> [0-9]+, [0-9]+" "$out/before.txt" >/dev/null ||
  fail "the lines show no references: $(cat "$out/before.txt")"
[ "$(grep -c "Kreis(M,P)" "$out/before.txt")" -ge 1 ] || fail "no circumcircle"

# Open it again by a double click inside it (found as the box of its black lines on the
# page, once a click on empty paper took its marks away) and drag a corner.
wait_for paper_at "$win" page 60 || fail "no page in the main window"
xdotool mousemove --window "$win" $((cx + 700)) $((cy + 700)) click 1
drawing_centre() {
  import -window "$win" "$out/page.png" 2>/dev/null || return 1
  local geometry
  geometry=$(convert "$out/page.png" -crop 1180x820+0+"$cy" +repage -fuzz 25% -fill white +opaque black \
    -trim -format '%X %Y %w %h' info: 2>/dev/null) || return 1
  set -- $geometry
  # Wider than the drawing while the marks of the selection still show.
  [ "${3:-0}" -gt 100 ] && [ "$3" -lt 600 ] || return 1
  dx=$(( ${1#+} + $3 / 2 )); dy=$(( ${2#+} + cy + $4 / 2 ))
}
wait_for drawing_centre || fail "the construction is not on the page"
keep_shot "$out/page.png" page.png
xdotool mousemove --window "$win" "$dx" "$dy" click --repeat 2 --delay 80 1
wait_for shows '^Konstruktion$' || fail "a double click did not open the editor"
geo=$(window_named '^Konstruktion$')
wait_for paper_at "$geo" editor2 90 || fail "no sheet in the editor"
xdotool windowfocus --sync "$geo" 2>/dev/null || true
# The sheet may show the page elsewhere now: the corner is found by the drawing's place.
wait_for drawing_box "$geo" reopened || fail "nothing drawn in the reopened editor"
read -r b2x b2y <<<"$box"
ax=$((150 + b2x - b1x)); ay=$((150 + b2y - b1y))
click_at "$geo" $ax $ay
drag_at "$geo" $ax $ay $((ax + 40)) $((ay - 40))
import -window "$geo" "$out/dragged.png" 2>/dev/null && keep_shot "$out/dragged.png" dragged.png
xdotool key Return
wait_for closed '^Konstruktion$' || fail "the editor stayed open after OK"
# The circumcircle followed the corner: the drawing on the page moved (saving would end
# the undo history, so the page is looked at instead).
before_drag="$dx $dy"
xdotool mousemove --window "$win" $((cx + 700)) $((cy + 700)) click 1
moved() { drawing_centre && [ "$dx $dy" != "$before_drag" ]; }
wait_for moved || fail "the drag changed nothing on the page"
keep_shot "$out/page.png" after_drag.png

# Undo on the page: the construction as it was before the drag.
xdotool mousemove --window "$win" 600 600
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+z
same() { dump | cmp -s - "$out/before.txt"; }
# Saved until the file shows the undo: a save may come before the undo has landed.
save_same() { xdotool key --clearmodifiers ctrl+s; wait_for_within 3 same; }
wait_for save_same || fail "undo did not bring back the construction: $(dump | diff - "$out/before.txt")"
import -window "$win" "$out/undone.png" 2>/dev/null && keep_shot "$out/undone.png" undone.png
echo "1 passed, 0 failed"
