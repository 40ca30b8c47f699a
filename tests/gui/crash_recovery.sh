#!/usr/bin/env bash
# No work lost to a crash: the real editor makes a change, writes its recovery copy, is
# killed with SIGKILL, starts again, is told "Ja" to the recovery question and holds the
# change again, under the document's own name.
exe=$1
demo=$2
source "$(dirname "$0")/common.sh"
home="$out/home"
doc="$out/Blatt.pyn"

window_id() { xdotool search --name '^Papyrin - ' 2>/dev/null | head -n 1; }
has_window() { win=$(window_id); [ -n "$win" ]; }
title_has() { [[ "$(xdotool getwindowname "$(window_id)" 2>/dev/null)" == *"$1"* ]]; }
# A message box is titled "Papyrin" like the title window (360 x 160) that shows during
# the start; the question is the other one.
question_id() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Papyrin$' 2>/dev/null); do
    xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 360x160' || { echo "$id"; return; }
  done
}
has_question() { [ -n "$(question_id)" ]; }
pages() { "$exe" --dump "$1" 2>/dev/null | grep -c '^page ' || true; }
recovery_copy() { ls "$home"/Papyrin~*.pyn 2>/dev/null | head -n 1; }
has_copy() { [ -n "$(recovery_copy)" ]; }
gone() { ! kill -0 "$APP_PID" 2>/dev/null; }

start_editor() {
  "$exe" --home "$home" --autosave-seconds 2 "$@" >"$out/log" 2>&1 & APP_PID=$!
}

cp "$demo" "$doc"
before=$(pages "$doc")
[ "$before" -ge 1 ] || fail "the demo worksheet cannot be read"

start_editor "$doc"
wait_for has_window || fail "no Papyrin window appeared"
wait_for title_has "Blatt.pyn" || fail "the worksheet was not opened"
wait_for page_shown || fail "no page on the screen"
# "Ansicht" / "Seite einfügen" adds a page after its question ("Ja" is the default). A
# busy machine may swallow a key while the menu opens: then it is tried again until the
# copy appears.
deadline=$((SECONDS + 60))
until has_copy; do
  [ $SECONDS -lt $deadline ] || fail "no recovery copy was written"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers alt+a
  xdotool key e
  if wait_for_within 5 has_question; then
    xdotool windowfocus --sync "$(question_id)" 2>/dev/null || true
    xdotool key Return
  fi
  wait_for_within 8 has_copy || xdotool key Escape Escape 2>/dev/null || true
done
# The copy is complete once it can be read: it is renamed into place whole.
wait_for_within 20 bash -c "[ \"\$('$exe' --dump '$(recovery_copy)' 2>/dev/null | grep -c '^page ')\" -gt $before ]" ||
  fail "the recovery copy does not hold the new page"
copied=$(pages "$(recovery_copy)")
[ "$(pages "$doc")" -eq "$before" ] || fail "the autosave wrote the document itself"

kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
has_copy || fail "the recovery copy did not survive the kill"

start_editor
wait_for has_question || fail "no recovery question after the crash"
xdotool windowfocus --sync "$(question_id)" 2>/dev/null || true
xdotool key Return
wait_for has_window || fail "no Papyrin window after the recovery"
wait_for title_has "$doc" || fail "the restored worksheet lost its name: $(xdotool getwindowname "$(window_id)")"
# Still unsaved: "Speichern" writes it to its own name.
deadline=$((SECONDS + 60))
until [ "$(pages "$doc")" -eq "$copied" ]; do
  [ $SECONDS -lt $deadline ] || fail "saving the restored worksheet did not write the change"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+s
  wait_for_within 5 bash -c "[ \"\$('$exe' --dump '$doc' 2>/dev/null | grep -c '^page ')\" -eq $copied ]" || true
done
# Saved: no copy remains to be offered again.
wait_for_within 20 bash -c "! ls '$home'/Papyrin~*.pyn >/dev/null 2>&1" || fail "the copy outlived the save"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "1 passed, 0 failed"
