#!/bin/sh
# The person driver wins mission 1 from a new player's start, in at most twice the game time
# auto-play needs at the same seed.
#   check-person-win.sh GAME DIR SEED -- WINDOW-OPTIONS...
# Runs GAME WINDOW-OPTIONS --person-driver --seed SEED and, headless, GAME --auto-play 1
# --seed SEED, each with --trace on a fresh data folder. The driver's run must end with
# status 0 (back in the main city after a win) with the won result and the return in its
# trace; the mission's game time (from its first wave's start to its result) may be at most
# twice auto-play's.
set -u
game=$1
dir=$2
seed=$3
shift 4
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "check-person-win: $*"; exit 1; }

"$game" --fast --allow-offline --local-server --auto-play 1 --seed "$seed" --data-dir "$dir/auto-data" \
    --trace "$dir/auto.trace" > "$dir/auto.log" 2>&1 &
auto=$!
"$game" "$@" --person-driver --seed "$seed" --data-dir "$dir/data" --trace "$dir/run.trace" > "$dir/run.log" 2>&1
status=$?
wait $auto
autoStatus=$?
grep "game: person driver" "$dir/run.log" | uniq -c | tail -30
[ $status -eq 0 ] || { tail -30 "$dir/run.log"; fail "the run ended with status $status"; }
[ $autoStatus -eq 0 ] || { tail -30 "$dir/auto.log"; fail "auto-play ended with status $autoStatus"; }
grep -q " Result won " "$dir/run.trace" || fail "the trace holds no won result"
grep -q " Return$" "$dir/run.trace" || fail "the trace holds no return to the main city"

# The game time from the first wave's start to the (first) result.
played() {
    awk '$2 == "WaveStart" && start == "" { start = $1 } $2 == "Result" && start != "" { print $1 - start; exit }' "$1"
}
person=$(played "$dir/run.trace")
auto=$(played "$dir/auto.trace")
[ -n "$person" ] || fail "no wave start before the result in the driver's trace"
[ -n "$auto" ] || fail "no wave start before the result in auto-play's trace"
echo "check-person-win: mission 1 won in ${person}s of game time; auto-play needs ${auto}s"
awk -v p="$person" -v a="$auto" 'BEGIN { exit !(p <= 2 * a) }' ||
    fail "the driver took ${person}s, more than twice auto-play's ${auto}s"
