#!/usr/bin/env bash
# Page export from the command line: a true-size picture of one page and a PDF of every
# page, both without guide lines; and the demo worksheet the tool builds.
exe=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/common.sh"

"$(dirname "$exe")/papyrin_make_demo" "$work/demo.pyn"
cmp -s "$work/demo.pyn" "$root/data/demo.pyn"; check "data/demo.pyn is what the tool builds" $?

dump=$(run --dump "$work/demo.pyn" 2>/dev/null)
[[ "$dump" == *$'\n  Konstruktion('*$'\n    Schnittpunkt('*$'\n    Messung('* ]]; check "--dump lists a construction's children" $?

run --export-png "$work/p.png" "$work/demo.pyn"; check "png export" $?
size=$(identify -format '%wx%h' "$work/p.png" 2>/dev/null)
[ "$size" = "1240x1748" ]; check "150 dpi by default: 21.0 x 29.6 cm is 1240 x 1748 ($size)" $?
# The guide line runs across the page at 19 cm (row 1122); nothing else is there.
row=$(convert "$work/p.png" -crop 1240x1+0+1122 -format '%[fx:minima]' info:)
[ "$row" = "1" ]; check "no guide line in the picture" $?
run --export-png "$work/s.png" --dpi 50 --page 1 "$work/demo.pyn"
[ "$(identify -format '%wx%h' "$work/s.png")" = "413x583" ]; check "--dpi" $?

run --export-pdf "$work/d.pdf" "$work/demo.pyn"; check "pdf export" $?
pdfinfo "$work/d.pdf" | grep -Eq 'Page size: *595(\.[0-9]+)? x 839(\.[0-9]+)? pts'; check "pdf page of 21.0 x 29.6 cm" $?
[ "$(pdfinfo "$work/d.pdf" | awk '/^Pages:/ {print $2}')" = "5" ]; check "one pdf page per page" $?
# The third page holds the graphs: axes and curves leave ink on it.
run --export-png "$work/g.png" --dpi 50 --page 3 "$work/demo.pyn"
[ "$(convert "$work/g.png" -colorspace gray -format '%[fx:minima]' info:)" = "0" ]; check "graph page drawn" $?

# The fourth page holds the texts.
run --export-png "$work/t.png" --dpi 50 --page 4 "$work/demo.pyn"
[ "$(convert "$work/t.png" -colorspace gray -format '%[fx:minima]' info:)" = "0" ]; check "text page drawn" $?

# The fifth page holds formula text typed through the formula editor.
run --export-png "$work/f.png" --dpi 50 --page 5 "$work/demo.pyn"
[ "$(convert "$work/f.png" -colorspace gray -format '%[fx:minima]' info:)" = "0" ]; check "formula page drawn" $?
[[ "$dump" == *$'\n    |x  + y  = r\n'* ]]; check "--dump shows the formula's rows" $?

err=$(run --export-png "$work/x.png" --page 6 "$work/demo.pyn" 2>&1); rc=$?
[ $rc -eq 1 ] && [[ "$err" == *"Die Seite 6 gibt es"* ]]; check "missing page: status 1 and message" $?
run --export-pdf "$work/y.pdf" "$work/missing.pyn" 2>/dev/null; [ $? -eq 1 ]; check "missing file: status 1" $?
err=$(run --export-png "$work/no/dir/z.png" "$work/demo.pyn" 2>&1); rc=$?
[ $rc -eq 1 ] && [[ "$err" == *"kann nicht geschrieben werden"* ]]; check "unwritable picture: status 1" $?

# A full disk (here: a file size limit, whose signal is ignored) fails the export with a
# message and keeps the older file whole.
cp "$work/d.pdf" "$work/older.pdf"
err=$( (trap '' XFSZ; ulimit -f 1; run --export-pdf "$work/d.pdf" "$work/demo.pyn") 2>&1); rc=$?
[ $rc -eq 1 ] && [[ "$err" == *"kann nicht geschrieben werden"* ]]; check "full disk: status 1 and message ($rc)" $?
cmp -s "$work/d.pdf" "$work/older.pdf"; check "full disk: the older pdf is kept" $?

finish
