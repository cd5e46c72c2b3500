#!/bin/sh
# The play runs that several checks read, made once: in <work>,
#   first-run/     `make run`'s command line on a fresh data folder (log, status, counts)
#   auto-play-1/, auto-play-2/  `--auto-play all --seed 7` on fresh folders, each with its trace;
#                  auto-play-1 also counts what it met (coverage: `family kind count` lines)
#   returning/     `--auto-play 1 --seed 7` on the folder of auto-play-1 after it (a player who
#                  has passed every street mission), with its trace
#   versus/        `--play-pvp --seed 7` on a fresh folder, with its trace and coverage
#   box-shoot/     `--play-box-shoot --seed 7` on a fresh folder, with its trace and coverage
#   auto-play-424242/  `--auto-play all --seed 424242` on a fresh folder, with its trace and coverage
#   endless-10/    `--play-endless 10 --seed 2` on a fresh folder, with its trace and coverage (the seed
#                  whose drawn stages bring the flamethrower and the caller boss)
# Each run leaves log, status (the exit code) and counts ("errors N" and "warnings N": its
# [Error] and [Warning] lines). This script fails only when a run could not be started.
#   play-fixture.sh <game> <work folder> <frames>
set -eu
game=$1; work=$2; frames=$3
rm -rf "$work" && mkdir -p "$work"
play() {  # <name> <data folder> <argument>...
  name=$1; data=$2; shift 2
  mkdir -p "$work/$name" "$data"
  set +e
  "$game" "$@" --data-dir "$data" >"$work/$name/log" 2>&1
  echo $? >"$work/$name/status"
  set -e
  printf 'errors %s\nwarnings %s\n' "$(grep -c '^\[Error\]' "$work/$name/log" || true)" \
    "$(grep -c '^\[Warning\]' "$work/$name/log" || true)" >"$work/$name/counts"
}
# The runs at once, each on its own folder, to cut the wall time; the returning player
# follows the first auto-play run on its folder.
play first-run "$work/first-run/data" --fast --allow-offline --local-server --first-run --dump-ui --seed 7 \
  --frames "$frames" &
(
  play auto-play-1 "$work/auto-play-1/data" --fast --allow-offline --local-server --auto-play all --seed 7 \
    --trace "$work/auto-play-1/trace" --coverage "$work/auto-play-1/coverage"
  play returning "$work/auto-play-1/data" --fast --allow-offline --local-server --auto-play 1 --seed 7 \
    --trace "$work/returning/trace"
) &
play auto-play-2 "$work/auto-play-2/data" --fast --allow-offline --local-server --auto-play all --seed 7 \
  --trace "$work/auto-play-2/trace" &
play versus "$work/versus/data" --fast --allow-offline --local-server --play-pvp --seed 7 \
  --trace "$work/versus/trace" --coverage "$work/versus/coverage" &
play box-shoot "$work/box-shoot/data" --fast --allow-offline --local-server --play-box-shoot --seed 7 \
  --trace "$work/box-shoot/trace" --coverage "$work/box-shoot/coverage" &
play auto-play-424242 "$work/auto-play-424242/data" --fast --allow-offline --local-server --auto-play all \
  --seed 424242 --trace "$work/auto-play-424242/trace" --coverage "$work/auto-play-424242/coverage" &
play endless-10 "$work/endless-10/data" --fast --allow-offline --local-server --play-endless 10 --seed 2 \
  --trace "$work/endless-10/trace" --coverage "$work/endless-10/coverage" &
wait
for name in first-run auto-play-1 auto-play-2 returning versus box-shoot auto-play-424242 endless-10; do
  echo "play-fixture: $name status $(cat "$work/$name/status"), $(tr '\n' ' ' <"$work/$name/counts")"
done
