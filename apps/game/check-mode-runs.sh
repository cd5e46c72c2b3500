#!/bin/sh
# Reads the play fixture's mode runs and checks what each played:
#   versus     `--play-pvp`: exit 0, enemies created in the match (trace), and the match's
#              score line with points on both sides
#   check-mode-runs.sh <play fixture folder> <run>
set -eu
work=$1; run=$2
dir="$work/$run"
[ -f "$dir/status" ] || { echo "check-mode-runs: no run $run in $work (the play fixture did not run)"; exit 1; }
fail() { tail -n 40 "$dir/log"; echo "check-mode-runs: $run: $1"; exit 1; }
[ "$(cat "$dir/status")" = 0 ] || fail "the run exited $(cat "$dir/status")"
case $run in
  versus)
    created=$(awk '$2 == "MonsterCreate"' "$dir/trace" | wc -l)
    [ "$created" -gt 0 ] || fail "no enemy was created in the match"
    line=$(grep -h 'game: versus match over: ' "$dir/log" || true)
    [ -n "$line" ] || fail "no match result"
    # "game: versus match over: won|lost <own>:<opponent>"
    own=$(echo "$line" | sed 's/.*over: [a-z]* \([0-9]*\):\([0-9]*\).*/\1/')
    other=$(echo "$line" | sed 's/.*over: [a-z]* \([0-9]*\):\([0-9]*\).*/\2/')
    [ "$own" -gt 0 ] && [ "$other" -gt 0 ] || fail "the score is not above zero on both sides: $line"
    echo "check-mode-runs: versus: $created enemies created, $line"
    ;;
  *) echo "check-mode-runs: unknown run $run"; exit 1 ;;
esac
