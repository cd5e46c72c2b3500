#!/bin/sh
# The game in a window on a real X server (Xvfb, a display number of its own), driven by real
# pointer events that xdotool sends the server through its XTest extension, as a person's mouse:
#   1. a new player's start: a click on the boot message's drawn OK asks again, one on the
#      start screen's drawn button enters the main city;
#   2. mission 1 (--play-mission 1): a press, a drag across most of the window in steps and a
#      release turn the view: F12 screenshots (real key presses) before and after differ three
#      times as much as two taken a second apart without input.
# Without Xvfb or xdotool the check fails (scripts/install-deps installs both).
#   check-x11-input.sh <game> <data folder>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=$1; data=$2
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-x11-input: $tool is missing (run scripts/install-deps)"; exit 1; }
done
rm -rf "$data" && mkdir -p "$data"

xvfb=""; pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
# Xvfb takes the first free display number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 640x1000x24 -nolisten tcp 3>"$data/display" 2>"$data/xvfb.log" &
xvfb=$!
n=0
while [ ! -s "$data/display" ]; do
  n=$((n + 1)); [ $n -gt 100 ] && { cat "$data/xvfb.log"; echo "check-x11-input: Xvfb did not start"; exit 1; }
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$data/display")
export DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
echo "check-x11-input: Xvfb on $DISPLAY"

fail() { echo "check-x11-input: $1"; [ -n "${log:-}" ] && tail -n 40 "$log"; exit 1; }
# Waits up to $2 seconds for the text in the game's log.
wait_log() {
  t=0
  while ! grep -qF "$1" "$log"; do
    t=$((t + 1)); [ $t -gt $(($2 * 10)) ] && fail "never logged \"$1\""
    kill -0 "$pid" 2>/dev/null || fail "the game stopped before \"$1\""
    sleep 0.1
  done
}
# Starts the game in a window; sets pid and win (its X window).
start() {
  log=$1; shift
  "$game" --window --mute --local-server --allow-offline "$@" >"$log" 2>&1 &
  pid=$!
  win=$(timeout 120 xdotool search --sync --onlyvisible --name '^CoverShooter$' | head -n 1) || fail "no window"
}
# A press and, some frames later (the sanitizer build may draw only a few a second), a
# release where a person clicks.
click() {
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  sleep 0.6
  xdotool mouseup 1
}
stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }
# F12: a screenshot into the data folder; prints its path.
shot() {
  before=$(grep -c "desktop: screenshot " "$log" || true)
  xdotool key --window "$win" F12
  t=0
  while [ "$(grep -c "desktop: screenshot " "$log" || true)" -le "$before" ]; do
    t=$((t + 1)); [ $t -gt 100 ] && fail "F12 wrote no screenshot"
    sleep 0.1
  done
  grep "desktop: screenshot " "$log" | tail -n 1 | sed 's/.*desktop: screenshot //'
}

# ---- 1. Buttons clicked where they are drawn (the window shows the 1080x1920 screen at half
# size): the boot's network message (no address service here) by its OK, whose click asks
# again, then the start screen, whose click enters the main city ----
start "$data/start.log" --data-dir "$data/start"
wait_log "init http config..." 120
t=0
while [ "$(grep -c "init http config..." "$log")" -lt 2 ]; do
  t=$((t + 1)); [ $t -gt 40 ] && fail "the click on the message's OK asked nothing again"
  sleep 3
  # The message's OK: 260x90 at (370, 800) from the screen's bottom left.
  click 185 560
done
echo "check-x11-input: the click on the boot message's OK asked again"
wait_log "UIStartGame.Show" 180
# The message comes again while the launcher asks for the addresses once more: a click at the
# OK's place answers it when it shows and taps the start screen (its background is the
# button) when it does not.
t=0
while ! grep -qF "UIStartGame.Tap" "$log"; do
  t=$((t + 1)); [ $t -gt 30 ] && fail "the clicks on the start screen were not taken"
  sleep 2
  click 185 560
done
wait_log "StartLoadScene:scenes/MainCity.corvex" 60
echo "check-x11-input: the click on the start screen entered the main city"
stop

# ---- 2. A drag in mission 1 ----
start "$data/mission.log" --data-dir "$data/mission" --play-mission 1
wait_log "game: mission 1 entered" 300
# The hero runs to its first cover; the view turns once it stands in the fight camera.
sleep 15
still1=$(shot); sleep 1; still2=$(shot)
xdotool mousemove --window "$win" 40 620 mousedown 1
i=0
while [ $i -lt 30 ]; do
  i=$((i + 1))
  xdotool mousemove --window "$win" $((40 + i * 15)) 620
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
turned=$(shot)
stop

python3 - "$here/../../../apps/game/check-screenshot.py" "$still1" "$still2" "$turned" <<'EOF'
import importlib.util, sys
spec = importlib.util.spec_from_file_location("shot", sys.argv[1])
shot = importlib.util.module_from_spec(spec)
spec.loader.exec_module(shot)
a, b, c = (shot.read_png(p) for p in sys.argv[2:5])

def changed(x, y):
    # The share of pixels of the world's part of the screen (between the HUD's top and bottom
    # bands) that differ clearly.
    w, h, rows_x, rows_y = x[0], x[1], x[2], y[2]
    n = same = 0
    for row in range(h // 5, h * 3 // 4, 4):
        for col in range(0, w, 4):
            p, q = rows_x[row][col * 4:col * 4 + 3], rows_y[row][col * 4:col * 4 + 3]
            n += 1
            same += max(abs(p[i] - q[i]) for i in range(3)) < 24
    return 1 - same / n

still, turn = changed(a, b), changed(b, c)
print(f"check-x11-input: {still:.3f} of the view changed in a second without input, {turn:.3f} over the drag")
# The grey-box world is mostly even sky and ground: a turn moves its objects, covers and
# enemies across the screen, far more than a second of the fight does (though a cover
# flashing under the enemies' fire can change a tenth of it in that second).
if turn < 0.1 or turn < 2 * still:
    print("check-x11-input: the drag did not turn the view")
    sys.exit(1)
EOF
echo "check-x11-input: the drag turned the view"
