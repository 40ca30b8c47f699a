#!/usr/bin/env bash
# The document batch commands from the outside: --dump of an older file, --convert to the
# current version, and the failures that must end with status 1 and a message.
exe=$1
source "$(dirname "$0")/common.sh"

# A version-20 document: margins 2.5 cm (Real48), landscape, one page holding a record
# of a kind this program does not know (kept as a group).
zero26=$(printf '\\x00%.0s' $(seq 26))
{
  printf '\x09PAPYRIN20\x00'
  for _ in 1 2 3 4; do printf '\x82\x00\x00\x00\x00\x20'; done
  printf '\x01'
  printf '\x05'; printf "$zero26"; printf '\x00'                     # page, base record, byte
  printf '\x37'; printf "$zero26"; printf "$zero26" | head -c 12; printf '\x00\x00' # empty caption
  printf '\x01\x00'                                                    # one child
  printf '\x4d\x81\x00\x00\x00\x00\x00\x81\x00\x00\x00\x00\x00'       # code 77, x 1, y 1
  printf '\x82\x00\x00\x00\x00\x00\x82\x00\x00\x00\x00\x00\x00\x00'   # width 2, height 2, angle
  printf '\x00\x00\x00\x00\x00\x00\x03EXT'                             # no children, trailer
} > "$work/alt.pyn"

expected_body='margins 2,50 2,50 2,50 2,50
orientation 1
page 1
  Gruppe(1,00/1,00/2,00/2,00)'

out=$(run --dump "$work/alt.pyn"); rc=$?
[ $rc -eq 0 ] && [ "$out" = "version 20
$expected_body" ]; check "dump of a version-20 file" $?

run --convert "$work/alt.pyn" "$work/neu.pyn"; rc=$?
out=$(run --dump "$work/neu.pyn")
[ $rc -eq 0 ] && [ "$out" = "version 30
$expected_body" ]; check "convert to version 30" $?
head -c 9 "$work/neu.pyn" | grep -q '^PAPYRIN30$'; check "converted file has the current signature" $?

err=$(run --dump "$work/fehlt.pyn" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [[ "$err" == *"kann nicht geöffnet werden"* ]]; check "missing file" $?

printf 'PAPYRIN31\x00\x00' > "$work/neuer.pyn"
err=$(run --dump "$work/neuer.pyn" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [ "$err" = "Falsche Papyrin-Version!" ]; check "newer version" $?

printf 'kein Dokument' > "$work/kaputt.pyn"
err=$(run --dump "$work/kaputt.pyn" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [[ "$err" == *"Version 1.0! Err1"* ]]; check "unsigned file that is no version 1.0" $?

err=$(run --convert "$work/alt.pyn" "$work/nirgends/neu.pyn" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && [[ "$err" == *"kann nicht gespeichert werden"* ]]; check "unwritable target" $?

finish
