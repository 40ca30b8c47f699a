#!/usr/bin/env bash
# --dump of a construction macro: name, description, instructions and the objects with the
# list places they refer to; a file without the macro header fails with its message.
exe=$1
shipped="$(dirname "$0")/../../data/makros"
source "$(dirname "$0")/common.sh"

out=$(run --dump "$shipped/Thaleskreis.mak"); rc=$?
[ $rc -eq 0 ] && [ "$(echo "$out" | head -4)" = "$(printf 'macro Thaleskreis\ndescription Der Kreis über einer Strecke als Durchmesser (Thaleskreis).\nstep Klicken Sie auf den ersten Endpunkt der Strecke.\nstep Klicken Sie auf den zweiten Endpunkt der Strecke.')" ]
check "name, description and instructions" $?
echo "$out" | tail -n 1 | grep -E '^  Kreis\(M,P\)\(.*\) -> [0-9]+, 0$' >/dev/null
check "the circle names its centre and the first point" $?

{ printf '\x0aZivOdoze11'; tail -c +12 "$shipped/Thaleskreis.mak"; } > "$work/bad.mak"
err=$(run --dump "$work/bad.mak" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && echo "$err" | grep -F "Ungültiger Makro!" >/dev/null
check "a wrong header" $?

finish
