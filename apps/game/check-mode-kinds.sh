#!/bin/sh
# Reads one run of the play fixture and checks that its coverage counts each kind given
# (`<family> <kind>`, one argument each) above zero: what that mode's own play must meet
# whatever the other runs meet.
#   check-mode-kinds.sh <play fixture folder> <run> "<family> <kind>"...
set -eu
work=$1; run=$2; shift 2
dir="$work/$run"
[ -f "$dir/coverage" ] || { echo "check-mode-kinds: no coverage of $run in $work (the play fixture did not run)"; exit 1; }
missing=""
for kind in "$@"; do
  awk -v k="$kind" 'NF == 3 && $1 " " $2 == k && $3 > 0 { found = 1 } END { exit !found }' "$dir/coverage" ||
    missing="$missing, $kind"
done
[ -z "$missing" ] || { echo "check-mode-kinds: $run never met${missing#,}"; exit 1; }
echo "check-mode-kinds: $run met all $# kinds"
