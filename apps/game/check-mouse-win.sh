#!/bin/sh
# The mouse driver wins mission 1 from a new player's start.
#   check-mouse-win.sh GAME DIR -- OPTIONS...
# Runs GAME OPTIONS with --trace on a fresh data folder: the run must end with status 0 (the
# driver back in the main city after a win), and its trace must hold the mission's won result
# and the return to the city.
set -u
game=$1
dir=$2
shift 3
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "check-mouse-win: $*"; exit 1; }

"$game" "$@" --data-dir "$dir/data" --trace "$dir/run.trace" > "$dir/run.log" 2>&1
status=$?
grep "game: mouse driver" "$dir/run.log" | tail -20
[ $status -eq 0 ] || { tail -30 "$dir/run.log"; fail "the run ended with status $status"; }
grep -q " Result won " "$dir/run.trace" || fail "the trace holds no won result"
grep -q " Return$" "$dir/run.trace" || fail "the trace holds no return to the main city"
echo "check-mouse-win: $(grep ' Result won ' "$dir/run.trace")"
