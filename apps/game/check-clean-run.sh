#!/bin/sh
# `make run`'s command line, as the play fixture ran it: status 0 and not one [Error] line.
#   check-clean-run.sh <play fixture folder>
set -eu
run=$1/first-run
[ -f "$run/status" ] || { echo "check-clean-run: no first run in $1 (the play fixture did not run)"; exit 1; }
if [ "$(cat "$run/status")" != 0 ]; then
  tail -n 60 "$run/log"; echo "check-clean-run: the run ended with status $(cat "$run/status")"; exit 1
fi
if grep -q '^\[Error\]' "$run/log"; then
  grep '^\[Error\]' "$run/log" | sort | uniq -c | sort -rn | head -n 40
  echo "check-clean-run: $(grep -c '^\[Error\]' "$run/log") [Error] lines"; exit 1
fi
echo "check-clean-run: status 0, no [Error] line ($(grep -c '^\[Warning\]' "$run/log" || true) [Warning] lines)"
