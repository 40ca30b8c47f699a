#!/usr/bin/env bash
# --dump of the text-macro file and of special-character sets, known by their names; a
# broken file ends with status 1 and a message.
exe=$1
source "$(dirname "$0")/common.sh"

# One macro "a": Shift down, A down (key data 0x001e0001), then a character message.
{
  printf '\x01\x00\x00\x00'
  printf '\x01\x00\x00\x00a'
  printf '\x03\x00\x00\x00'
  printf '\x00\x01\x00\x00\x10\x00\x00\x00\x01\x00\x2a\x00'
  printf '\x00\x01\x00\x00\x41\x00\x00\x00\x01\x00\x1e\x00'
  printf '\x02\x01\x00\x00\xe9\x00\x00\x00\x01\x00\x00\x00'
} > "$work/TextMakros.dat"
out=$(run --dump "$work/TextMakros.dat"); rc=$?
expected=$(printf 'macros 1\nmacro "a" 3\n  256 16 0x002a0001\n  256 65 0x001e0001\n  258 233 0x00000001')
[ $rc -eq 0 ] && [ "$out" = "$expected" ]; check "dump of a macro file" $?

# Cut short: refused with a message.
mkdir -p "$work/cut"
head -c 30 "$work/TextMakros.dat" > "$work/cut/TextMakros.dat"
err=$(run --dump "$work/cut/TextMakros.dat" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && echo "$err" | grep -F "keine lesbare Makrodatei" >/dev/null
check "a cut macro file is refused" $?

# A set of two records: "Ka" code 0x61 in Symbol, "G1" code 0xB1 in Arial.
{
  printf '\x02\x00'
  printf '\x02\x00\x02Ka\x61\x00\x06\x00\x06Symbol'
  printf '\x02\x00\x02G1\xb1\x00\x05\x00\x05Arial'
} > "$work/F5.pyf"
out=$(run --dump "$work/F5.pyf"); rc=$?
[ $rc -eq 0 ] && [ "$out" = "$(printf 'records 2\nKa\t97\tSymbol\nG1\t177\tArial')" ]
check "dump of a character set" $?

printf '\x05\x00\x02\x00' > "$work/F6.pyf"
err=$(run --dump "$work/F6.pyf" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] && echo "$err" | grep -F "kein lesbarer Zeichensatz" >/dev/null
check "a broken character set is refused" $?

finish
