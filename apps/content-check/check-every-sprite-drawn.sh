#!/bin/sh
# Every sprite drawn: content-check passes on the bundled content (texture there and of
# its atlas's size, pixels at every sprite's rect, no two sprites of one atlas alike, a
# wave's customBuff naming draw-pool rows that exist), and reports with file and line, and
# fails on, a copy with a sprite whose art is gone, a dangling customBuff id and two
# sprites drawn alike.
#
#   check-every-sprite-drawn.sh <content-check> <content folder>
set -eu
check=$1
content=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() {
  echo "FAIL: $1"
  [ -f "$2" ] && cat "$2"
  exit 1
}

"$check" "$content" >"$d/bundled.txt" 2>&1 || fail "content-check refuses the bundled content" "$d/bundled.txt"
grep -q "content-check: .* 0 dangling" "$d/bundled.txt" || fail "no summary line" "$d/bundled.txt"

# One copy with three faults (each reported on its own, so each alone fails the check):
# a sprite whose art is gone, a wave naming a draw-pool row that does not exist, and two
# sprites of one atlas drawn alike.
cp -R "$content" "$d/broken"
rm "$d/broken/art/Icon/icon_gold.svg"
wave="$d/broken/tables/battle/mission/mission_wave.tab"
line=$(grep -n '\[1,2,102\]' "$wave" | head -n 1 | cut -d: -f1)
[ -n "$line" ] || fail "no wave with customBuff [1,2,102] to break" /dev/null
sed -i "${line}s/\[1,2,102\]/[1,2,99999]/" "$wave"
cp "$d/broken/art/IconBuff/buff_hp.svg" "$d/broken/art/IconBuff/buff_ice.svg"
if "$check" "$d/broken" >"$d/broken.txt" 2>&1; then fail "content-check passes the broken copy" "$d/broken.txt"; fi
for finding in \
  "^atlas/Icon/Icon.spriteatlas:[0-9]*: the sprite icon_gold has no pixels at its rect (art/Icon/icon_gold.svg is missing)$" \
  "^tables/battle/mission/mission_wave.tab:$line: column customBuff names row 99999 of battle/rougelikeBuff/poolConf, which has none$" \
  "^atlas/IconBuff/IconBuff.spriteatlas:[0-9]*: the sprites buff_[a-z]* and buff_[a-z]* have identical pixels$"; do
  grep -q -- "$finding" "$d/broken.txt" || fail "no finding \"$finding\"" "$d/broken.txt"
  echo "ok: $(grep -- "$finding" "$d/broken.txt" | head -n 1)"
done
