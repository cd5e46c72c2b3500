#!/bin/sh
# Runs the game offline on the bundled package to the requested point with the
# start-screen tap injected, then checks that the start-up log lines come in order.
#   check-boot-order.sh <game> <data folder> <point> <line>...
set -eu
game=$1; data=$2; point=$3; shift 3
rm -rf "$data" && mkdir -p "$data"
log="$data/game.log"
if ! "$game" --fast --frames 1200 --data-dir "$data/persistent" --until "$point" >"$log" 2>&1; then
  cat "$log"; echo "check-boot-order: the game did not reach $point"; exit 1
fi
at=0
for want in "$@"; do
  n=$(awk -v from="$at" -v want="$want" 'NR > from && index($0, want) { print NR; exit }' "$log")
  if [ -z "$n" ]; then
    cat "$log"; echo "check-boot-order: missing or out of order: $want"; exit 1
  fi
  at=$n
done
echo "check-boot-order: $# lines in order"
