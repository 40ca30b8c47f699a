#!/usr/bin/env bash
# --dump of libraries from the outside: every version prints the same way, and a file that
# is no library ends with status 1 and the program's message.
exe=$1
source "$(dirname "$0")/common.sh"
record() { # one version-1 record: four 51-byte short strings
  for s in "$@"; do printf "\\x$(printf %02x ${#s})%s" "$s"; head -c $((50 - ${#s})) /dev/zero; done
}

# Version 2: one area "K6" with one entry (content, remark, file), no solution.
{
  printf '\x09PAPYBIB20\x00\x01\x00'
  printf '\x03\x00\x02K6'
  printf '\x01\x00'
  printf '\x05\x00\x04Karo'; printf '\x03\x00\x02ab'; printf '\x06\x00\x05k.pyn'
} > "$work/v2.pyb"
out=$(run --dump "$work/v2.pyb"); rc=$?
[ $rc -eq 0 ] && [ "$out" = "$(printf 'version 2\narea K6\n  Karo\tab\tk.pyn\t')" ]; check "dump of version 2" $?

# Version 1 has no signature: it is known by its extension.
{ record a.pyn K5 Eins ""; record b.pyn K5 Zwei "x"; } > "$work/v1.pyb"
out=$(run --dump "$work/v1.pyb"); rc=$?
[ $rc -eq 0 ] && [ "$out" = "$(printf 'version 1\narea K5\n  Eins\t\ta.pyn\t\n  Zwei\tx\tb.pyn\t')" ]
check "dump of version 1" $?

{ cat "$work/v1.pyb"; printf 'x'; } > "$work/bad.pyb"
err=$(run --dump "$work/bad.pyb" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && echo "$err" | grep -F "Das ist keine Papyrin-Bibliothek." >/dev/null
check "409 bytes are no library" $?

# A version-3 file found by its signature whatever its name.
printf 'PAPYBIB30\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00A\x00\x00\x00\x00' > "$work/lib.dat"
out=$(run --dump "$work/lib.dat"); rc=$?
[ $rc -eq 0 ] && [ "$out" = "$(printf 'version 3\narea A')" ]; check "dump of version 3 by signature" $?

finish
