#!/bin/sh
# Plays the given missions on auto-play twice, each run on a fresh data folder, with one
# seed, and checks the traces: both runs exit 0; every mission runs from its start through
# the waves it reached to its result and the return; the two traces are the same bytes.
#   check-auto-play.sh <game> <work folder> <auto-play> <seed>
set -eu
game=$1; work=$2; missions=$3; seed=$4
rm -rf "$work" && mkdir -p "$work"
# The two runs at once (each on its own folder), to halve the wall time.
for run in 1 2; do
  mkdir -p "$work/$run/data"
  ( "$game" --fast --allow-offline --local-server --auto-play "$missions" --seed "$seed" --trace "$work/$run/trace" \
      --data-dir "$work/$run/data" >"$work/$run/log" 2>&1; echo $? >"$work/$run/status" ) &
done
wait
for run in 1 2; do
  if [ "$(cat "$work/$run/status")" != 0 ]; then
    tail -n 60 "$work/$run/log"; echo "check-auto-play: run $run failed"; exit 1
  fi
done
# Per mission: MissionStart, then waves (each WaveStart closed by its WaveEnd, unless the
# mission was lost in it), then one Result, then Return; nothing outside a mission (the
# enemies and the hero may still fall between the result and the return).
if ! awk '
  { ev = $2 }
  ev == "MissionStart" { if (state != "" && state != "out") bad("mission started inside another"); state = "in"; wave = 0; missions++; next }
  state == "" || state == "out" { bad(ev " outside a mission") }
  state == "result" && ev != "Return" && ev != "MonsterDie" && ev != "HeroDie" { bad(ev " after the result") }
  ev == "WaveStart" { if (wave) bad("wave started inside a wave"); wave = 1; waves++; next }
  ev == "WaveEnd" { if (!wave) bad("wave ended outside a wave"); wave = 0; next }
  ev == "Result" { if (state != "in") bad("result outside a mission"); if (!waves) bad("a result without a wave"); state = "result"; waves = 0; next }
  ev == "Return" { if (state != "result") bad("return without a result"); state = "out"; next }
  function bad(why) { print "check-auto-play: line " NR ": " why ": " $0; failed = 1; exit 1 }
  END { if (failed) exit 1; if (!missions) { print "check-auto-play: no mission played"; exit 1 }
        if (state != "out") { print "check-auto-play: the last mission did not return"; exit 1 } }
' "$work/1/trace"; then
  cat "$work/1/trace"; exit 1
fi
if ! cmp -s "$work/1/trace" "$work/2/trace"; then
  diff "$work/1/trace" "$work/2/trace" | head -n 40; echo "check-auto-play: the traces differ"; exit 1
fi
echo "check-auto-play: $(grep -c ' MissionStart ' "$work/1/trace") missions, $(wc -l <"$work/1/trace") lines, twice the same"
