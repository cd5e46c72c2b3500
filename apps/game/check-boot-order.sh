#!/bin/sh
# Runs the game offline on the bundled package with the given arguments (taps injected),
# then checks that the given log lines come in order; a line written "!text" must not
# appear anywhere. Lines after a "--sdk-log" word are checked the same way, in order, in
# the platform stand-ins' call file (the game then runs with --sdk-log).
# With --read LOG instead of the game and its arguments, the lines are checked in a log a
# run has written already (the play fixture's).
#   check-boot-order.sh <game> <data folder> <game argument>... -- <line>... [--sdk-log <line>...]
#   check-boot-order.sh --read <log> -- <line>...
set -eu
if [ "$1" = "--read" ]; then
  log=$2; shift 2
  [ -f "$log" ] || { echo "check-boot-order: no log $log (the run that writes it did not run)"; exit 1; }
  [ $# -gt 0 ] && shift
  status=$(dirname "$log")/status
  if [ -f "$status" ] && [ "$(cat "$status")" != 0 ]; then
    tail -n 60 "$log"; echo "check-boot-order: the run of $log ended with status $(cat "$status")"; exit 1
  fi
  sdk=$(dirname "$log")/sdk.log
else
game=$1; data=$2; shift 2
args=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args="$args $1"; shift; done
[ $# -gt 0 ] && shift
rm -rf "$data" && mkdir -p "$data"
log="$data/game.log"
sdk="$data/sdk.log"
case " $* " in *" --sdk-log "*) args="$args --sdk-log $sdk" ;; esac
# shellcheck disable=SC2086 # the arguments are words
if ! "$game" --fast --frames 3000 --data-dir "$data/persistent" $args >"$log" 2>&1; then
  cat "$log"; echo "check-boot-order: the game stopped short (arguments:$args)"; exit 1
fi
fi
at=0
file=$log
for want in "$@"; do
  if [ "$want" = "--sdk-log" ]; then file=$sdk; at=0; touch "$sdk"; continue; fi
  case $want in
    !*)
      if grep -qF -- "${want#!}" "$file"; then
        cat "$log"; echo "check-boot-order: should not appear: ${want#!}"; exit 1
      fi
      continue ;;
  esac
  n=$(awk -v from="$at" -v want="$want" 'NR > from && index($0, want) { print NR; exit }' "$file")
  if [ -z "$n" ]; then
    cat "$file"; echo "check-boot-order: missing or out of order in $file: $want"; exit 1
  fi
  at=$n
done
echo "check-boot-order: $# lines in order"
