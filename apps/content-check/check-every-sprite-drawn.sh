#!/bin/sh
# Every sprite drawn: content-check passes on the bundled content (texture there and of
# its atlas's size, pixels at every sprite's rect, no two sprites of one atlas alike, a
# wave's customBuff naming draw-pool rows that exist), and fails with the finding's file and line
# on copies with a sprite whose art is gone, a dangling customBuff id, and two sprites
# drawn alike.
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

# expect <name> <finding>: content-check on the copy $d/<name> fails and reports the finding.
expect() {
  if "$check" "$d/$1" >"$d/$1.txt" 2>&1; then fail "content-check passes $1" "$d/$1.txt"; fi
  grep -q -- "$2" "$d/$1.txt" || fail "$1: no finding \"$2\"" "$d/$1.txt"
  echo "ok: $1: $(grep -- "$2" "$d/$1.txt" | head -n 1)"
}

cp -R "$content" "$d/no-pixels"
rm "$d/no-pixels/art/Icon/icon_gold.svg"
expect no-pixels "^atlas/Icon/Icon.spriteatlas:[0-9]*: the sprite icon_gold has no pixels at its rect (art/Icon/icon_gold.svg is missing)$"

cp -R "$content" "$d/dangling-buff"
wave="$d/dangling-buff/tables/battle/mission/mission_wave.tab"
line=$(grep -n '\[1,2,102\]' "$wave" | head -n 1 | cut -d: -f1)
[ -n "$line" ] || fail "no wave with customBuff [1,2,102] to break" /dev/null
sed -i "${line}s/\[1,2,102\]/[1,2,99999]/" "$wave"
expect dangling-buff "^tables/battle/mission/mission_wave.tab:$line: column customBuff names row 99999 of battle/rougelikeBuff/poolConf, which has none$"

cp -R "$content" "$d/alike"
cp "$d/alike/art/Icon/icon_gold.svg" "$d/alike/art/Icon/icon_diamond.svg"
expect alike "^atlas/Icon/Icon.spriteatlas:[0-9]*: the sprites icon_[a-z]* and icon_[a-z]* have identical pixels$"
