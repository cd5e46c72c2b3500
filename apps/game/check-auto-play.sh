#!/bin/sh
# Reads the play fixture's auto-play runs (two runs of `--auto-play all` with one seed on
# fresh data folders, then `--auto-play 1` for the player who has passed them all) and
# checks: every run exits 0; each trace runs every mission from its start through the waves
# it reached to its result and the return; the first two play every street mission of the
# normal scene type, in row order of the street-mission table, and are the same bytes; the
# returning player plays mission 1 again.
#   check-auto-play.sh <play fixture folder> <streetMission.tab>
set -eu
work=$1; table=$2
for run in auto-play-1 auto-play-2 returning; do
  [ -f "$work/$run/status" ] || { echo "check-auto-play: no run $run in $work (the play fixture did not run)"; exit 1; }
  if [ "$(cat "$work/$run/status")" != 0 ]; then
    tail -n 60 "$work/$run/log"; echo "check-auto-play: run $run failed"; exit 1
  fi
done
# Per mission: MissionStart, then waves (each WaveStart closed by its WaveEnd, unless the
# mission was lost in it), then one Result, then Return; nothing outside a mission (the
# enemies and the hero may still fall between the result and the return).
structure() {
  awk '
    { ev = $2 }
    # What happens inside a fight (skills, buffs, drops, sons) may fall anywhere.
    ev ~ /^(SkillCast|BuffAdd|BuffRemove|DropPick|SonCreate)$/ { next }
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
  ' "$1"
}
for run in auto-play-1 returning; do
  if ! structure "$work/$run/trace"; then cat "$work/$run/trace"; exit 1; fi
done
# The street missions of the normal scene type, in row order ("id ... SceneType" columns).
want=$(awk -F '\t' '
  { sub(/\r$/, "") }
  /^#/ || /^\xef\xbb\xbf#/ { next }
  !header { for (i = 1; i <= NF; i++) if ($i == "SceneType") col = i; header = 1; next }
  col && $col == "Normal" { sub(/^\xef\xbb\xbf/, "", $1); printf "%s ", $1 }
' "$table")
[ -n "$want" ] || { echo "check-auto-play: no normal street mission in $table"; exit 1; }
played=$(awk '$2 == "MissionStart" { for (i = 3; i <= NF; i++) if ($i ~ /^street=/) { sub(/^street=/, "", $i); printf "%s ", $i } }' \
  "$work/auto-play-1/trace")
if [ "$played" != "$want" ]; then
  grep -h 'game: auto-play' "$work/auto-play-1/log" | tail -n 20
  echo "check-auto-play: played street missions [$played], wanted every normal one in row order [$want]"; exit 1
fi
if ! cmp -s "$work/auto-play-1/trace" "$work/auto-play-2/trace"; then
  diff "$work/auto-play-1/trace" "$work/auto-play-2/trace" | head -n 40; echo "check-auto-play: the traces differ"; exit 1
fi
again=$(awk '$2 == "MissionStart" { printf "%s %s;", $3, $4 }' "$work/returning/trace")
if [ "$again" != "mission=1 street=1;" ]; then
  grep -h 'game: auto-play' "$work/returning/log" | tail -n 20
  echo "check-auto-play: the returning player's --auto-play 1 played [$again], wanted mission 1 again"; exit 1
fi
echo "check-auto-play: street missions $want played in row order, $(wc -l <"$work/auto-play-1/trace") lines twice the same; mission 1 again for a returning player"
