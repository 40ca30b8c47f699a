#!/usr/bin/env bash
# A worksheet with its solution made in the real editor: a word typed with the text tool
# and marked as a gap (Ctrl+G), a rectangle inserted and marked as solution (Ctrl+L),
# saved, then printed into a PDF file as both sheets through "Drucken...". The word must be
# on the solution page only. Pointer positions are those of the editor's tool bar and of
# Qt's print dialog on this screen size; the results are checked, not the positions.
exe=$1
source "$(dirname "$0")/common.sh"
home="$out/home"
sheet="$out/blatt.pyn"
pdf="$out/beide.pdf"

saved_with() { focus; xdotool key --clearmodifiers ctrl+s; wait_for_within 2 dumped "$1"; }
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
pdf_written() { [ -s "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1; }

# An empty document of one page, so that Ctrl+S saves without asking for a name.
python3 - "$sheet" <<'PY'
import struct, sys
header = b"PAPYRIN30\0\0" + struct.pack("<4d", 2, 2, 2, 2) + b"\0" + struct.pack("<7i", *[0] * 7)
page = b"\x05" + struct.pack("<4di", 0, 0, 0, 0, 0) + struct.pack("<i", 0)
open(sys.argv[1], "wb").write(header + page)
PY
"$exe" --home "$home" "$sheet" >"$out/log" 2>&1 & APP_PID=$!
wait_for main_window || fail "no Papyrin window appeared"
wait_for page_shown || fail "no page on the screen"

# The text tool ("A", second of the tools), a click on the page, the words, the last one
# selected and made a gap; the arrow tool ends the editing.
focus
click_in "$win" 272 34
wait_for shows '^Text-Element$' || fail "the text tool did not start (no palette)"
screen_changes_after click_in "$win" 210 260 || fail "the click on the page started no text"
xdotool type --delay 40 "Hauptstadt Berlin"
xdotool key shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left
xdotool key --clearmodifiers ctrl+g
click_in "$win" 242 34
wait_for saved_with '[Lücke "Berlin"]' || fail "the word is no gap in the saved file: $(dump)"

# "Einfügen" / "Rechteck...", OK, marked as solution.
keys_until "$win" '^Rechteck$' alt+e r || fail "the rectangle dialog did not open"
xdotool key Return
wait_for closed '^Rechteck$' || fail "the rectangle dialog stayed open"
focus
xdotool key --clearmodifiers ctrl+l
wait_for saved_with '[Lösung]' || fail "no solution in the saved file: $(dump)"
dump | grep -E '^  Rechteck\(.*\) \[Lösung\]$' >/dev/null || fail "the rectangle is not the solution: $(dump)"
import -window root "$out/screen.png" 2>/dev/null || true

# "Drucken...": the PDF printer, "Einstellungen >>", the tab "Blatt" with "beides".
keys_until "$win" '^Drucken$' ctrl+p || fail "the print dialog did not open"
dialog=$(window_named '^Drucken$')
screen_changes_after click_in "$dialog" 76 159 || fail "the print options did not open"
screen_changes_after click_in "$dialog" 247 160 || fail "the tab Blatt did not show"
screen_changes_after click_in "$dialog" 277 193 || fail "the sheet choice did not open"
xdotool key End Return
click_in "$dialog" 277 118
xdotool key ctrl+a
xdotool type --delay 20 "$pdf"
xdotool key Return
wait_for pdf_written || fail "no PDF file was printed"
wait_for closed '^Drucken$' || fail "the print dialog stayed open"

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = "2" ] || fail "the PDF has $pages pages, not the task page and the solution page"
task=$(pdftotext -f 1 -l 1 "$pdf" -)
solution=$(pdftotext -f 2 -l 2 "$pdf" -)
[[ "$task" == *Hauptstadt* && "$task" != *Berlin* ]] || fail "task page: $task"
[[ "$solution" == *"Hauptstadt Berlin"* ]] || fail "solution page: $solution"
echo "1 passed, 0 failed"
