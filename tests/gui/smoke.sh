#!/usr/bin/env bash
# Starts the real editor on an X server and checks that a window with a page appears.
set -euo pipefail
exe=$1
out=$(mktemp -d)
trap 'kill ${APP_PID:-0} ${XVFB_PID:-0} 2>/dev/null || true; rm -rf "$out"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  # Let the server pick a free display itself, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 & XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$out/display")
fi
export QT_QPA_PLATFORM=xcb
"$exe" --home "$out/home" >"$out/log" 2>&1 & APP_PID=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^Papyrin' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "no Papyrin window appeared"; cat "$out/log"; exit 1; }
sleep 1
import -window root "$out/shot.png"
# A page is white paper on a darker background: both must be present in quantity.
white=$(convert "$out/shot.png" -fill black +opaque white -format '%[fx:mean]' info:)
echo "white share: $white"
awk -v w="$white" 'BEGIN { exit !(w > 0.10 && w < 0.95) }' || { echo "screenshot shows no page"; exit 1; }
echo "1 passed, 0 failed"
