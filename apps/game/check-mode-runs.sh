#!/bin/sh
# Reads the play fixture's mode runs and checks what each played:
#   versus     `--play-pvp`: exit 0, enemies created in the match (trace), among them one of
#              each monster row given, and the match's score line with points on both sides
#   box-shoot  `--play-box-shoot`: exit 0, boxes thrown (trace: created) and shot (trace: died;
#              a box that lands is put away without dying), and the run's end line
#   check-mode-runs.sh <play fixture folder> versus [<monster row>...]
#   check-mode-runs.sh <play fixture folder> box-shoot <monster.tab>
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
    shift 2
    for row in "$@"; do
      awk -v r="row=$row" '$2 == "MonsterCreate" && $3 == r { found = 1 } END { exit !found }' "$dir/trace" ||
        fail "no enemy of row $row came in the match"
    done
    line=$(grep -h 'game: versus match over: ' "$dir/log" || true)
    [ -n "$line" ] || fail "no match result"
    # "game: versus match over: won|lost <own>:<opponent>"
    own=$(echo "$line" | sed 's/.*over: [a-z]* \([0-9]*\):\([0-9]*\).*/\1/')
    other=$(echo "$line" | sed 's/.*over: [a-z]* \([0-9]*\):\([0-9]*\).*/\2/')
    [ "$own" -gt 0 ] && [ "$other" -gt 0 ] || fail "the score is not above zero on both sides: $line"
    echo "check-mode-runs: versus: $created enemies created, $line"
    ;;
  box-shoot)
    box=$(awk -F '\t' '
      { sub(/\r$/, "") }
      !header { for (i = 1; i <= NF; i++) if ($i == "entityClass") col = i; header = 1; next }
      col && $col == "MonsterBox" { sub(/^\xef\xbb\xbf/, "", $1); printf "%s ", $1 }
    ' "${3:?box-shoot needs the monster table}")
    [ -n "$box" ] || fail "no box enemy in the monster table"
    thrown=0; shot=0
    for id in $box; do
      thrown=$((thrown + $(awk -v r="row=$id" '$2 == "MonsterCreate" && $3 == r' "$dir/trace" | wc -l)))
      shot=$((shot + $(awk -v r="row=$id" '$2 == "MonsterDie" && $3 == r' "$dir/trace" | wc -l)))
    done
    [ "$thrown" -gt 0 ] || fail "no box was thrown"
    [ "$shot" -gt 0 ] || fail "no box was shot ($thrown thrown)"
    line=$(grep -h 'game: box-shooting run over: ' "$dir/log" || true)
    [ -n "$line" ] || fail "the run did not reach its end screen"
    echo "check-mode-runs: box-shoot: $thrown boxes thrown, $shot shot, $line"
    ;;
  *) echo "check-mode-runs: unknown run $run"; exit 1 ;;
esac
