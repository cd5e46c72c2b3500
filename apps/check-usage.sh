#!/bin/sh
# Checks how a program answers its arguments: "--help" and "-h" print its usage on
# standard output and exit 0; an unknown argument prints the usage on standard error
# and exits 2.
#   check-usage.sh <program>
set -u
program=$1
name=$(basename "$program")
d=$(mktemp -d); trap 'rm -rf "$d"' EXIT
fail() { echo "check-usage: $name $*"; echo "--- stdout"; cat "$d/out"; echo "--- stderr"; cat "$d/err"; exit 1; }

for help in --help -h; do
  "$program" "$help" >"$d/out" 2>"$d/err"; status=$?
  [ "$status" -eq 0 ] || fail "$help: exit status $status, not 0"
  head -n 1 "$d/out" | grep -q "^usage: $name" || fail "$help: no usage on standard output"
  [ ! -s "$d/err" ] || fail "$help: wrote to standard error"
done

"$program" --no-such-argument >"$d/out" 2>"$d/err"; status=$?
[ "$status" -eq 2 ] || fail "--no-such-argument: exit status $status, not 2"
grep -q "usage: $name" "$d/err" || fail "--no-such-argument: no usage on standard error"
[ ! -s "$d/out" ] || fail "--no-such-argument: wrote to standard output"
echo "check-usage: $name ok"
