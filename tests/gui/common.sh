# Shared by the scripts that drive the real editor on an X server: a private server,
# cleanup of exactly the processes started here, and waiting with a deadline.
# Sourced after `exe` is set; defines `out`, `APP_PID`, `win`.
set -euo pipefail
out=$(mktemp -d)
# Only the processes started here are stopped: an empty id must never become "kill 0",
# which would stop the whole process group (the test runner with it).
cleanup() {
  for pid in ${APP_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
# A private X server for this run, on a display it picks itself: a display shared with
# other runs may be busy, restarted or gone while this one works. Only without Xvfb is
# the given display used. -noreset: by default the server resets when its last client
# goes, and an editor started in that moment cannot connect.
if command -v Xvfb >/dev/null || [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 & XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$out/display")
fi
export QT_QPA_PLATFORM=xcb

# Runs a check again and again until it holds or the deadline (seconds) has passed: a slow,
# shared machine may take long to show a window, but never longer than the deadline.
wait_for_within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
wait_for() { wait_for_within 60 "$@"; }

# The share of a picture's pixels that are white paper, or saturated colour.
white_share() { convert "$1" -fill black +opaque white -format '%[fx:mean]' info:; }
colour_share() { convert "$1" -colorspace HSL -channel G -separate -format '%[fx:mean]' info:; }
# A page is white paper on a darker background: both must be present in quantity.
page_shown() {
  import -window root "$out/shot.png" 2>/dev/null || return 1
  white=$(white_share "$out/shot.png")
  awk -v w="$white" 'BEGIN { exit !(w > 0.10 && w < 0.95) }'
}

# Windows by title (a regular expression), the main window in `win`, and failing with the
# program's log. A script whose hidden tool windows keep their titles sets
# VISIBLE_WINDOWS_ONLY=1 before it looks.
fail() {
  echo "FAIL: $*"
  cat "$out/log" 2>/dev/null || true
  exit 1
}
window_named() {
  if [ -n "${VISIBLE_WINDOWS_ONLY:-}" ]; then
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
  else
    xdotool search --name "$1" 2>/dev/null | head -n 1
  fi
}
shows() { [ -n "$(window_named "$1")" ]; }
closed() { [ -z "$(window_named "$1")" ]; }
main_window() { win=$(window_named '^Papyrin - '); [ -n "$win" ]; }
focus() { xdotool windowfocus --sync "${1:-$win}" 2>/dev/null || true; }
# What the batch command reads from the sheet the script saved (`sheet`).
dump() { QT_QPA_PLATFORM=offscreen "$exe" --dump "$sheet" 2>/dev/null; }
dumped() { dump | grep -F -- "$1" >/dev/null; }

# Presses keys in a window until the expected window appears: a busy machine may lose a
# key while a menu or dialog is still opening.
keys_until() {
  local target=$1 expected=$2
  shift 2
  local deadline=$((SECONDS + 60))
  until shows "$expected"; do
    [ $SECONDS -lt $deadline ] || return 1
    focus "$target"
    xdotool key --clearmodifiers "$@"
    wait_for_within 3 shows "$expected" && break
    xdotool key Escape 2>/dev/null || true
  done
}

# Runs a command and waits until the screen shows something else: a click whose effect has
# no window title of its own (an editor opening on the page).
screen_changes_after() {
  import -window root "$out/before_action.png" 2>/dev/null || return 1
  "$@"
  changed() {
    import -window root "$out/after_action.png" 2>/dev/null &&
      ! cmp -s <(convert "$out/before_action.png" rgb:-) <(convert "$out/after_action.png" rgb:-)
  }
  wait_for changed
}
