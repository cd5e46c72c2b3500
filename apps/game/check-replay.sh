#!/bin/sh
# A recorded session replays exactly, and a recording that cannot be replayed is refused.
#   check-replay.sh GAME DIR -- OPTIONS...
# Runs GAME OPTIONS with --record and --trace on a fresh data folder (its recording must be
# written), then replays the
# recording headless with --fast on another fresh one: the two traces must be the same,
# byte for byte, and the trace must not be empty; the recorded deltas must not all be the
# same (a run in real time). Then a copy of the recording from another build, a cut one and
# one whose screen is past 4096 on a side must each be refused with exit status 2 and their
# reason.
set -u
game=$1
dir=$2
shift 3
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "check-replay: $*"; exit 1; }

# A run stopped by its frame budget before its driver is done ends with status 1: its
# recording is written all the same.
"$game" "$@" --data-dir "$dir/record-data" --record "$dir/session.json" --trace "$dir/recorded.trace" \
  > "$dir/record.log" 2>&1
grep -q "game: session of [0-9]* frames recorded" "$dir/record.log" || {
  tail -30 "$dir/record.log"
  fail "the recorded run wrote no recording"
}
grep -q '"events":\[{' "$dir/session.json" || fail "the recording holds no input events"
python3 - "$dir/session.json" <<'PY' || fail "the recording's deltas are not a real-time run's"
import json, sys
deltas = json.load(open(sys.argv[1]))["deltas"]
distinct = len(set(deltas))
print("check-replay: %d frames, %d different deltas" % (len(deltas), distinct))
sys.exit(0 if distinct > len(deltas) // 10 else 1)
PY
"$game" --replay "$dir/session.json" --fast --data-dir "$dir/replay-data" --trace "$dir/replayed.trace" \
  > "$dir/replay.log" 2>&1 || { tail -30 "$dir/replay.log"; fail "the replay failed"; }
[ -s "$dir/recorded.trace" ] || fail "the recorded run's trace is empty"
cmp "$dir/recorded.trace" "$dir/replayed.trace" || {
  diff "$dir/recorded.trace" "$dir/replayed.trace" | head -20
  fail "the replay's trace differs"
}
echo "check-replay: $(wc -l < "$dir/recorded.trace") trace lines, the same in the replay"

refused() {
  name=$1
  reason=$2
  "$game" --replay "$dir/$name" --fast --data-dir "$dir/refused-data" > "$dir/$name.log" 2>&1
  status=$?
  [ $status -eq 2 ] || fail "$name: exit status $status, not 2"
  grep -qF "$reason" "$dir/$name.log" || { cat "$dir/$name.log"; fail "$name: no \"$reason\""; }
}
sed 's/"build":"[^"]*"/"build":"another-build"/' "$dir/session.json" > "$dir/other-build.json"
refused other-build.json "recorded by build another-build, this is build"
head -c 200 "$dir/session.json" > "$dir/cut.json"
refused cut.json "not a recorded session"
sed 's/"screen":\[[0-9]*,[0-9]*\]/"screen":[4097,1920]/' "$dir/session.json" > "$dir/huge-screen.json"
refused huge-screen.json "the recording's screen is missing or bad"
echo "check-replay: a recording of another build, a cut one and one of a huge screen are refused"
