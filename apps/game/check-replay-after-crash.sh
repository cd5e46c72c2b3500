#!/bin/sh
# A crashed session replays up to its crash.
#   check-replay-after-crash.sh GAME DIR
# Runs GAME in a window (SDL's offscreen video driver) in real time with the mouse driver,
# which types a few characters on the start screen, recording without --seed, with a trace;
# once mission 1's first wave has started and its first enemies have come, it kills the
# game with SIGKILL. Then:
#   - the recording written so far holds typed text, and its file was last written at most
#     a second (and a frame's slack) before the kill;
#   - it replays headless with no display (no DISPLAY, no SDL video driver) and --fast: its
#     trace is the killed run's up to the last recorded frame (a prefix of it, every later
#     line stamped no earlier than the replay's last);
#   - the session ran at the real date: the recording's seed starts the clock within a day
#     of now, no log stamp lies in 2083, and the seven-day sign-in check ran a few times at
#     most, not once a frame.
set -u
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
fail() { echo "check-replay-after-crash: $*"; exit 1; }

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --window --mute --local-server --allow-offline \
  --mouse-driver --frames 100000 --data-dir "$dir/record-data" --record "$dir/session.json" \
  --trace "$dir/recorded.trace" > "$dir/record.log" 2>&1 &
pid=$!
waited=0
until grep -q "WaveStart" "$dir/recorded.trace" 2>/dev/null &&
  [ "$(grep -c MonsterCreate "$dir/recorded.trace")" -ge 2 ]; do
  kill -0 $pid 2>/dev/null || { tail -30 "$dir/record.log"; fail "the game ended before mission 1's first wave"; }
  [ $waited -lt 2400 ] || { kill -9 $pid; tail -30 "$dir/record.log"; fail "no enemies came within 240 s"; }
  sleep 0.1
  waited=$((waited + 1))
done
sleep 2
kill -9 $pid
killed=$(date +%s.%N)
wait $pid 2>/dev/null
[ -s "$dir/session.json" ] || fail "no recording was written before the kill"
written=$(stat -c %.9Y "$dir/session.json")
python3 - "$killed" "$written" "$dir/session.json" <<'PY' || fail "the recording is older than a second before the kill"
import json, sys
killed, written = float(sys.argv[1]), float(sys.argv[2])
longest = max(json.load(open(sys.argv[3], encoding="utf-8"))["deltas"]) / 1e6
print("check-replay-after-crash: the recording was last written %.3f s before the kill (frames up to %.3f s)"
      % (killed - written, longest))
# A write once a second, after the frame that ends past it (and a little for the write).
sys.exit(0 if killed - written <= 1.0 + longest + 0.1 else 1)
PY
grep -q '"type":"text"' "$dir/session.json" || fail "the recording holds no typed text"
python3 - "$dir/session.json" "$killed" <<'PY' || fail "the session's clock did not start at the real date"
import datetime, json, sys
seed = json.load(open(sys.argv[1], encoding="utf-8"))["seed"]
start = datetime.datetime(2026, 1, 1, tzinfo=datetime.timezone.utc) + datetime.timedelta(seconds=seed)
now = datetime.datetime.fromtimestamp(float(sys.argv[2]), datetime.timezone.utc)
print("check-replay-after-crash: the session's clock started at %s" % start.isoformat())
sys.exit(0 if abs((now - start).total_seconds()) < 86400 else 1)
PY

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --replay "$dir/session.json" --fast \
  --data-dir "$dir/replay-data" --trace "$dir/replayed.trace" > "$dir/replay.log" 2>&1 ||
  { tail -30 "$dir/replay.log"; fail "the replay failed"; }
grep -q "desktop:" "$dir/replay.log" && fail "the replay opened a window"
python3 - "$dir/recorded.trace" "$dir/replayed.trace" <<'PY' || fail "the replay's trace is not the killed run's"
import sys
recorded = open(sys.argv[1], encoding="utf-8").read().split("\n")
replayed = open(sys.argv[2], encoding="utf-8").read().split("\n")
if replayed and replayed[-1] == "":
    replayed.pop()
if not replayed:
    sys.exit("check-replay-after-crash: the replay's trace is empty")
for i, line in enumerate(replayed):
    if i >= len(recorded) or recorded[i] != line:
        sys.exit("check-replay-after-crash: line %d differs: %r in the replay, %r in the killed run"
                 % (i + 1, line, recorded[i] if i < len(recorded) else None))
stamp = lambda line: float(line.split(" ", 1)[0])
last = stamp(replayed[-1])
later = [l for l in recorded[len(replayed):] if l and " " in l]
early = [l for l in later[:-1] if stamp(l) < last]  # the killed run's last line may be cut
if early:
    sys.exit("check-replay-after-crash: the killed run has %r before the replay's end" % early[0])
print("check-replay-after-crash: %d trace lines the same, %d more in the killed run" % (len(replayed), len(later)))
PY
grep -q "\[2083-" "$dir/record.log" && fail "the session's clock ran in 2083"
checks=$(grep -c "do action 7day_check" "$dir/record.log")
[ "$checks" -le 3 ] || fail "the seven-day check ran $checks times"
echo "check-replay-after-crash: the crashed session replays up to its last recorded frame"
