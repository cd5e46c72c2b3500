#!/bin/sh
# Runs the game in a window (on a fresh data folder, in fast mode) to take one screenshot,
# then checks it against its probe points (check-screenshot.py).
#   check-screenshot.sh <game> <data folder> <game argument>... -- <checker argument>...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=$1; data=$2; shift 2
args=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args="$args $1"; shift; done
[ $# -gt 0 ] && shift
rm -rf "$data" && mkdir -p "$data"
log="$data/game.log"
shot="$data/shot.png"
# shellcheck disable=SC2086 # the arguments are words
if ! "$game" --window --fast --frames 6000 --data-dir "$data/persistent" --screenshot "$shot" $args >"$log" 2>&1; then
  cat "$log"; echo "check-screenshot: the game stopped short (arguments:$args)"; exit 1
fi
grep -F "game: screenshot" "$log"
grep -F "mean frame cost" "$log" || true
python3 "$here/check-screenshot.py" "$shot" "$@"
