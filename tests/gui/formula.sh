#!/usr/bin/env bash
# Formula text written in the real editor: the formula tool, a formula with a superscript
# row typed on the page, a key of the F2 set, formula mode left with the arrow tool, the
# sheet saved with Ctrl+S, and the saved file read back by the batch commands.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
# Its palettes keep their titles while hidden.
VISIBLE_WINDOWS_ONLY=1
home="$out/home"
sheet="$out/formel.pyn"
# The tool buttons sit at fixed places on the fixed screen of common.sh: the arrow tool and
# the formula tool of the tool panel (first and ninth button).
arrow_tool=(241 35)
formula_tool=(475 35)
click_at() {
  xdotool mousemove --sync "$1" "$2"
  xdotool click 1
}
# Clicks a tool button until its effect shows: a busy machine may lose a click while the
# window is still settling.
click_until() {
  local x=$1 y=$2
  shift 2
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    click_at "$x" "$y"
    wait_for_within 3 "$@" && break
  done
}
cp "$demo" "$sheet"
QT_QPA_PLATFORM=offscreen "$exe" --export-png "$out/before.png" "$sheet" || fail "export before failed"
"$exe" --home "$home" "$sheet" >"$out/log" 2>&1 & APP_PID=$!
wait_for main_window || fail "no Papyrin window appeared"
wait_for page_shown || fail "no page on the screen"
xdotool windowfocus --sync "$win" 2>/dev/null || true
click_until "${formula_tool[@]}" shows '^Formel-Text$' || fail "the formula tool did not start (no palette)"
# A click on the page gives it the keyboard; Ctrl+Home puts the caret on the first cell.
click_at 300 600
xdotool key --clearmodifiers ctrl+Home Down
xdotool type --delay 60 "a+b=c"
xdotool key --clearmodifiers Up
xdotool type --delay 60 "2"
xdotool key --clearmodifiers Down End space F2 g
# The formula pop-up menu's last item but one shows the keyboard with the Greek set; a click
# on its key B types beta.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
before=$(visible_windows)
menu_open() { [ "$(visible_windows)" -gt "$before" ]; }
xdotool mousemove --sync 300 600 click 3
wait_for menu_open || fail "the formula pop-up menu did not open"
xdotool key --clearmodifiers Up Up Return
wait_for shows '^Zeichensatz F2$' || fail "the keyboard did not show the set F2"
kbd=$(window_named '^Zeichensatz F2$')
eval "$(xdotool getwindowgeometry --shell "$kbd")"
# Key B: fourth row (offset 18), sixth key, labels 33 pixels apart, 24 pixels square.
key_b=($((X + 18 + 5 * 33 + 3 + 12)) $((Y + 3 * 32 + 3 + 12)))
click_at "${key_b[@]}"
# With Caps Lock on, the keyboard shows the capitals of the set: F2 typed on the page and
# a click on B gives capital beta.
xdotool key Caps_Lock
xdotool mousemove --sync 300 600
xdotool key F2
wait_for shows '^Zeichensatz F2$' || fail "F2 did not show the set on the keyboard"
click_at "${key_b[@]}"
xdotool key Caps_Lock
import -window root "$out/typing.png" 2>/dev/null || true
click_until "${arrow_tool[@]}" closed '^Formel-Text$' || fail "formula mode was not left"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
wait_for dumped "|a+b=c gbB" || fail "the saved sheet holds no formula text: $(QT_QPA_PLATFORM=offscreen "$exe" --dump "$sheet")"
dumped "|     2" || fail "the superscript row is missing: $(QT_QPA_PLATFORM=offscreen "$exe" --dump "$sheet")"
QT_QPA_PLATFORM=offscreen "$exe" --export-png "$out/after.png" "$sheet" || fail "export failed"
# The formula's ink: pixels that differ from the page as it was before.
changed=$(compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 || true)
awk -v n="$changed" 'BEGIN { exit !(n + 0 > 200) }' || fail "the export shows no formula ink ($changed pixels changed)"
echo "changed pixels: $changed"
[ -z "${FORMULA_SHOT:-}" ] || cp "$out/typing.png" "$FORMULA_SHOT"
echo "1 passed, 0 failed"
