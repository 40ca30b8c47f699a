#!/usr/bin/env bash
# An installed copy in a temporary prefix: the desktop entry validates, the file types are
# recognised by their content (not only by extension), and the thumbnailer's command line
# makes a bounded preview of a worksheet.
set -uo pipefail
build=$1
worksheet=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failed=0
passed=0
check() { if [ "$2" -eq 0 ]; then passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1
check "cmake --install" $?
share="$prefix/share"
for f in bin/papyrin share/applications/papyrin.desktop share/mime/packages/papyrin.xml \
  share/thumbnailers/papyrin.thumbnailer share/icons/hicolor/scalable/apps/papyrin.svg \
  share/icons/hicolor/48x48/apps/papyrin.png share/icons/hicolor/256x256/apps/papyrin.png; do
  [ -s "$prefix/$f" ]; check "installed $f" $?
done
[ "$(identify -format '%wx%h' "$share/icons/hicolor/48x48/apps/papyrin.png" 2>/dev/null)" = "48x48" ]
check "the 48 px icon is 48 px" $?
[ ! -e "$share/papyrin/desktop" ]; check "desktop files stay out of the program's data" $?
# The shipped libraries come with their documents, for reading only.
[ "$(stat -c %a "$share/papyrin/library/Arbeitsblaetter.pyb")" = 444 ] &&
  [ -s "$share/papyrin/library/Bausteine.pyb" ] && [ -s "$share/papyrin/library/Brueche.pyn" ]
check "the shipped libraries are installed read-only" $?

if command -v desktop-file-validate >/dev/null; then
  hints=$(desktop-file-validate "$share/applications/papyrin.desktop" 2>&1)
  check "desktop-file-validate" $?
  # Hints are not errors, but one about two main categories shows the program twice.
  [ -z "$hints" ]; check "desktop-file-validate without hints: $hints" $?
else
  echo "SKIP: desktop-file-validate is not installed (desktop-file-utils)"
fi
grep -q '^Exec=papyrin %F$' "$share/applications/papyrin.desktop"; check "opens files with %F" $?

# The types by content: every file below has a name that says nothing.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  update-mime-database "$share/mime" >/dev/null 2>&1
  check "update-mime-database" $?
  filetype() {
    XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share:/usr/share" XDG_CURRENT_DESKTOP=GNOME \
      xdg-mime query filetype "$1"
  }
  printf 'PAPYRIN30\0rest of a worksheet' >"$work/current.dat"
  { printf '\011PAPYRIN20'; head -c 40 /dev/zero; } >"$work/older.dat"
  printf 'PAPYBIB30\0rest of a library' >"$work/library.dat"
  { printf '\011PAPYBIB20'; head -c 40 /dev/zero; } >"$work/older-library.dat"
  printf 'PAPYRIN20 without its length byte' >"$work/not.dat"
  cp "$work/not.dat" "$work/version10.pyn"
  while read -r file type; do
    got=$(filetype "$work/$file")
    [ "$got" = "$type" ]; check "$file is $type (got $got)" $?
  done <<'CASES'
current.dat application/x-papyrin-document
older.dat application/x-papyrin-document
library.dat application/x-papyrin-library
older-library.dat application/x-papyrin-library
version10.pyn application/x-papyrin-document
CASES
  got=$(filetype "$work/not.dat")
  [ "$got" != "application/x-papyrin-document" ]; check "a wrong signature is no worksheet (got $got)" $?
else
  echo "SKIP: update-mime-database or gio missing (shared-mime-info, libglib2.0-bin)"
fi

# The thumbnailer's own command line, with the installed program.
exec_line=$(sed -n 's/^Exec=//p' "$share/thumbnailers/papyrin.thumbnailer")
thumb="$work/thumb.png"
cmd=${exec_line//%o/$thumb}
cmd=${cmd//%s/128}
cmd=${cmd//%i/$worksheet}
cmd=${cmd/#papyrin/$prefix/bin/papyrin}
QT_QPA_PLATFORM=offscreen $cmd
check "thumbnailer command ($cmd)" $?
size=$(identify -format '%w %h' "$thumb" 2>/dev/null)
read -r w h <<<"${size:-0 0}"
[ "$h" -eq 128 ] && [ "$w" -le 128 ] && [ "$w" -ge 88 ]; check "thumbnail bounded by 128 px (got $w x $h)" $?

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
