#!/usr/bin/env bash
# The game in a real window under Xvfb, driven with xdotool as a player would:
# the map shows, a click on the level-1 card opens the level, Escape goes back
# to the map, a second Escape quits with exit status 0.
#
#   window-smoke.sh QUILTOR OUTPUT-DIR
#
# Every wait has a limit, so a stuck game fails the test instead of hanging it.
# Exit status 77 (skipped) when xvfb-run or xdotool is not installed.
set -uo pipefail

if [ "${1:-}" != "--in-display" ]; then
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "window-smoke: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
  # The window is 960 pixels high: the default screen of xvfb-run fits it. The
  # search for a free display starts at a random number, so that other tests
  # starting Xvfb at the same moment do not race for the same one.
  exec timeout -k 5 100 xvfb-run -a -n $((100 + RANDOM % 400)) -s "-screen 0 1280x1024x24" \
    "$0" --in-display "$@"
fi
shift

quiltor=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
pid=

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    sleep 1
    kill -9 "$pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window-smoke: $*" >&2
  [ -s "$work/err.txt" ] && sed 's/^/  quiltor: /' "$work/err.txt" >&2
  exit 1
}

# A picture of the display for whoever reads the log; never required.
snapshot() {
  if command -v import >/dev/null 2>&1; then
    timeout 10 import -window root "$out/$1.png" 2>/dev/null || true
  fi
}

# True when the game is still running after `seconds`.
alive_after() {
  sleep "$1"
  kill -0 "$pid" 2>/dev/null
}

# Sends the back key to the game's window.
back() {
  timeout 5 xdotool windowfocus "$wid" 2>/dev/null || true
  timeout 5 xdotool key --clearmodifiers Escape || fail "xdotool could not send Escape"
}

# Whatever the developer's shell says, the game must pick the X11 driver here.
# X and D-Bus keep a few allocations for the process's life; a sanitizer build
# must not fail the game's exit status over them.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$quiltor" --prefs "$work/prefs.sqlite" 2>"$work/err.txt" &
pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Quiltor$' 2>/dev/null |
  head -n 1)
[ -n "$wid" ] || fail "no visible window named Quiltor within 30 s"

eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 540 ] && [ "$HEIGHT" = 960 ] ||
  fail "the window is ${WIDTH}x${HEIGHT}, not the default 540x960"

# Give the map its first frames before it is touched (slow under sanitizers).
alive_after 3 || fail "the game ended on its own before any input"
snapshot map

# The level-1 card: the top-left card of the 3 x 3 grid, centred 340 canvas
# units left of and 380 above the canvas centre; the 1080 x 1920 canvas is
# drawn at half scale in the 540 x 960 window, so (270 - 170, 480 - 190).
timeout 5 xdotool mousemove --window "$wid" 100 290 click 1 || fail "xdotool could not click"
alive_after 2 || fail "the game ended after the click on level 1"
snapshot level

# On the map the back key quits, so a game still running proves the click
# opened the level and the back key led from there to the map.
back
alive_after 2 || fail "Escape in the level quit the game: the click did not open level 1"
snapshot map-again

back
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "Escape on the map did not quit the game within 20 s"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the game quit with exit status $status"
echo "window-smoke: map shown, level 1 opened, back to the map, quit with status 0"
