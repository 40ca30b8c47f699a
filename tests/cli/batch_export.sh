#!/usr/bin/env bash
# Many documents exported in one call with helper processes (-j 2): a folder through an
# output pattern, with a document that cannot be read among the others.
exe=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/common.sh"
pages=$(QT_QPA_PLATFORM=offscreen "$exe" --dump "$root/data/demo.pyn" 2>/dev/null | grep -c '^page ')

mkdir -p "$work/in" "$work/out"
for n in eins zwei drei; do cp "$root/data/demo.pyn" "$work/in/$n.pyn"; done
echo "kein Arbeitsblatt" >"$work/in/kaputt.pyn"

err=$(run --export-png "$work/out/%n-%p.png" --dpi 20 -j 2 "$work/in" 2>&1); rc=$?
[ "$rc" -eq 1 ]; check "a failed document makes the status 1 ($rc)" $?
[[ "$err" == *"Das Dokument $work/in/kaputt.pyn wurde nicht exportiert."* ]]; check "the failed document is named: $err" $?
count=$(ls "$work/out" | wc -l)
[ "$count" -eq $((3 * pages)) ]; check "every page of the three others is written ($count files)" $?
[ -f "$work/out/zwei-$pages.png" ]; check "names by the pattern" $?

run --export-pdf "$work/out/%n.pdf" -j 3 "$work/in/eins.pyn" "$work/in/drei.pyn"; check "pdf batch" $?
[ "$(pdfinfo "$work/out/drei.pdf" | awk '/^Pages:/ {print $2}')" = "$pages" ]; check "one pdf of every page a document" $?

finish
