#!/bin/sh
# Compares the play fixture's auto-play traces byte for byte with the recorded references:
# a change to how the game plays shows here first. On a difference it prints the first
# differing lines of each pair.
#   check-traces.sh <play fixture folder> (<run> <reference trace>)...
set -eu
work=$1; shift
failed=0
while [ $# -ge 2 ]; do
  run=$1; want=$2; shift 2
  got="$work/$run/trace"
  if [ ! -f "$got" ]; then
    echo "check-traces: no trace for $run in $work (the play fixture did not run)"; failed=1; continue
  fi
  if [ ! -f "$want" ]; then
    echo "check-traces: no reference trace $want"; failed=1; continue
  fi
  if cmp -s "$want" "$got"; then
    echo "check-traces: $run is the reference's $(wc -l <"$want") lines"
    continue
  fi
  failed=1
  echo "check-traces: $run differs from $want; the first differing lines (< reference, > this run):"
  diff "$want" "$got" | head -n 20 || true
done
[ $# -eq 0 ] || { echo "check-traces: a run without its reference: $*"; exit 1; }
exit $failed
