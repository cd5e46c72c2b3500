#!/bin/sh
# Every sprite drawn: content-check --images passes on the bundled content (texture there
# and of its atlas's size, pixels at every sprite's rect, no two sprites of one atlas
# alike, every template image bound to a sprite its atlas has or marked a flat colour, a
# wave's customBuff naming draw-pool rows that exist), and reports with file and line, and
# fails on, a copy with a sprite whose art is gone, a dangling customBuff id, two sprites
# drawn alike and an image that names no sprite. With a gallery folder, no shot of it
# draws a white placeholder (the probe files mark each one).
#
#   check-every-sprite-drawn.sh <content-check> <content folder> [<gallery folder>]
set -eu
check=$1
content=$2
gallery=${3:-}
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() {
  echo "FAIL: $1"
  [ -f "$2" ] && cat "$2"
  exit 1
}

"$check" --images "$content" >"$d/bundled.txt" 2>&1 || fail "content-check refuses the bundled content" "$d/bundled.txt"
grep -q "content-check: .* 0 dangling" "$d/bundled.txt" || fail "no summary line" "$d/bundled.txt"

# One copy with four faults (each reported on its own, so each alone fails the check):
# a sprite whose art is gone, a wave naming a draw-pool row that does not exist, two
# sprites of one atlas drawn alike and a template image whose sprite is taken away.
cp -R "$content" "$d/broken"
rm "$d/broken/art/Icon/icon_gold.svg"
wave="$d/broken/tables/battle/mission/mission_wave.tab"
line=$(grep -n '\[1,2,102\]' "$wave" | head -n 1 | cut -d: -f1)
[ -n "$line" ] || fail "no wave with customBuff [1,2,102] to break" /dev/null
sed -i "${line}s/\[1,2,102\]/[1,2,99999]/" "$wave"
cp "$d/broken/art/IconBuff/buff_hp.svg" "$d/broken/art/IconBuff/buff_ice.svg"
dialog="$d/broken/ui/prefabsx/common/UIDialog.prefab"
grep -q '"sub":"popup"},"type":"Sliced",' "$dialog" || fail "no pop-up window in UIDialog.prefab to break" /dev/null
sed -i 's/"sprite":{"asset":"atlas\/Public\/Public.spriteatlas","sub":"popup"},"type":"Sliced",//' "$dialog"
if "$check" --images "$d/broken" >"$d/broken.txt" 2>&1; then fail "content-check passes the broken copy" "$d/broken.txt"; fi
for finding in \
  "^atlas/Icon/Icon.spriteatlas:[0-9]*: the sprite icon_gold has no pixels at its rect (art/Icon/icon_gold.svg is missing)$" \
  "^tables/battle/mission/mission_wave.tab:$line: column customBuff names row 99999 of battle/rougelikeBuff/poolConf, which has none$" \
  "^atlas/IconBuff/IconBuff.spriteatlas:[0-9]*: the sprites buff_[a-z]* and buff_[a-z]* have identical pixels$" \
  "^ui/prefabsx/common/UIDialog.prefab:[0-9][0-9]*: the image of UIDialog/Window (component [0-9]*) names no sprite and has no flat-colour mark$"; do
  grep -q -- "$finding" "$d/broken.txt" || fail "no finding \"$finding\"" "$d/broken.txt"
  echo "ok: $(grep -- "$finding" "$d/broken.txt" | head -n 1)"
done

# The gallery: every shot's probe file, none with a white placeholder.
[ -n "$gallery" ] || exit 0
python3 - "$gallery" <<'EOF' || exit 1
import glob, json, os, sys
shots = sorted(glob.glob(os.path.join(sys.argv[1], "**", "*.json"), recursive=True))
found = []
for file in shots:
    with open(file, encoding="utf-8") as f:
        shot = json.load(f)
    if not isinstance(shot, dict) or "widgets" not in shot:
        continue
    name = os.path.relpath(file, sys.argv[1])[:-5]
    for w in shot["widgets"]:
        if w.get("placeholder"):
            found.append("%s: %s draws a white placeholder" % (name, w.get("path") or w.get("name", "?")))
if not shots:
    print("FAIL: no gallery shots in %s" % sys.argv[1])
    sys.exit(1)
if found:
    print("FAIL: %d white placeholders in the gallery" % len(found))
    print("\n".join(found))
    sys.exit(1)
print("ok: %d gallery shots, no white placeholder" % len(shots))
EOF
