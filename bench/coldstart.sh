#!/usr/bin/env bash
# The game's window start and memory beside the bare SDL window program, in
# paired runs on one fresh Xvfb server per pair (the order inside a pair
# rotates, so none always meets a warm cache first).
#
#   bench/coldstart.sh [BUILD-DIR] [RUNS]      (default build/default, 7)
#
# Prints, for a fresh store and for a store with progress (levels 1-40 won):
#   first   seconds from the start to the first frame presented (a preloaded
#           hook on SDL_RenderPresent), `quiltor --frames 1` and `bench_BareWindow 1`
#   whole   wall seconds of those runs, start to exit
#   memory  peak RSS (MiB) of `quiltor --frames 120` and `bench_BareWindow 120`
# each as the median of RUNS, with the ratio (times) or the difference (memory),
# and the same beside `bench_BareWindow N drawn`, the bare program drawing a
# blended texture and rectangles (what a software GL driver charges any program
# for drawing at all: a shader compile and its own memory).
set -euo pipefail

build=${1:-build/default}
runs=${2:-7}
game=$build/app/quiltor
bare=$build/bench/bench_BareWindow
probe=$(realpath "$build/bench/libbench_FirstPresentProbe.so")
for program in "$game" "$bare" /usr/bin/time Xvfb; do
  command -v "$program" >/dev/null || { echo "coldstart: $program not found" >&2; exit 2; }
done
[ -f "$probe" ] || { echo "coldstart: $probe not found" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: a number nobody holds, searched from a random start.
start_display() {
  local n=$((600 + RANDOM % 300))
  while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  display=":$n"
}

stop_display() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
  xvfb=
}

# Microseconds to the first present, to the exit, then peak RSS in KiB, of one run.
measure() {
  local t0 t1
  rm -f "$work/present"
  t0=$(date +%s%N)
  DISPLAY=$display LD_PRELOAD=$probe QUILTOR_FIRST_PRESENT_FILE=$work/present \
    /usr/bin/time -o "$work/rss" -f %M "$@" >/dev/null 2>"$work/err" ||
    { echo "coldstart: $* failed:" >&2; cat "$work/err" >&2; exit 1; }
  t1=$(date +%s%N)
  [ -s "$work/present" ] || { echo "coldstart: $* presented no frame" >&2; exit 1; }
  echo "$((($(cat "$work/present") - t0) / 1000)) $(((t1 - t0) / 1000)) $(tail -n 1 "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# $1: label; $2: the store to copy before each game run (empty: none, a fresh one).
pairs() {
  local label=$1 store=$2 frames field i k name g b d
  for frames in 1 120; do
    : >"$work/game" && : >"$work/bare" && : >"$work/drawn"
    for i in $(seq "$runs"); do
      start_display
      rm -f "$work/run.db"
      [ -n "$store" ] && cp "$store" "$work/run.db"
      # The three in turn, each run first as often as the others.
      for k in 0 1 2; do
        case $(((i + k) % 3)) in
        0) measure "$game" --frames "$frames" --prefs "$work/run.db" >>"$work/game" ;;
        1) measure "$bare" "$frames" >>"$work/bare" ;;
        2) measure "$bare" "$frames" drawn >>"$work/drawn" ;;
        esac
      done
      stop_display
    done
    if [ "$frames" = 1 ]; then
      for field in 1 2; do
        name=$([ $field = 1 ] && echo first || echo whole)
        g=$(cut -d' ' -f$field "$work/game" | median)
        b=$(cut -d' ' -f$field "$work/bare" | median)
        d=$(cut -d' ' -f$field "$work/drawn" | median)
        awk -v l="$label" -v w="$name" -v g="$g" -v b="$b" -v d="$d" 'BEGIN {
          printf "%-9s %-7s game %.3f s  bare %.3f s  ratio %.2f  (bare drawn %.3f s: %.2f)\n",
            l, w, g / 1e6, b / 1e6, g / b, d / 1e6, g / d }'
      done
    else
      g=$(cut -d' ' -f3 "$work/game" | median)
      b=$(cut -d' ' -f3 "$work/bare" | median)
      d=$(cut -d' ' -f3 "$work/drawn" | median)
      awk -v l="$label" -v g="$g" -v b="$b" -v d="$d" 'BEGIN {
        printf "%-9s memory  game %.1f MiB  bare %.1f MiB  bare + %.1f MiB  (bare drawn %.1f MiB: + %.1f MiB)\n",
          l, g / 1024, b / 1024, (g - b) / 1024, d / 1024, (g - d) / 1024 }'
    fi
  done
}

# A store with progress: the first forty levels won, as a player would.
SDL_VIDEODRIVER=dummy "$game" --headless --autoplay 1-40 --prefs "$work/progress.db" >/dev/null ||
  { echo "coldstart: making the store with progress failed" >&2; exit 1; }

echo "$runs paired runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
pairs fresh ""
pairs progress "$work/progress.db"
