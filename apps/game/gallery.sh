#!/bin/sh
# One group of the gallery (GalleryRunner.h) on a copy of the data folder a player leaves
# after `--auto-play all --seed 7` (the play fixture's auto-play-2), in a window under
# SDL's offscreen driver: the shots land in <gallery folder>, the run's log beside them.
#   gallery.sh <game> <data folder to copy> <gallery folder> <group> [<game argument>...]
set -eu
game=$1; from=$2; out=$3; group=$4; shift 4
[ -d "$from" ] || { echo "gallery: no data folder $from (the play fixture makes it)"; exit 1; }
rm -rf "$out" && mkdir -p "$out"
work="$out/data-$group$(echo "$*" | tr -c 'a-z0-9' '-')"
rm -rf "$work" && mkdir -p "$work" && cp -R "$from/." "$work/"
log="$work.log"
status=0
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$game" --window --fast --mute --local-server --allow-offline --seed 7 --frames 40000 --data-dir "$work" \
  --gallery "$out" --gallery-group "$group" "$@" >"$log" 2>&1 || status=$?
grep -E '^\[Error\] gallery:|gallery: .* shots' "$log" || true
rm -rf "$work"
if [ "$status" != 0 ]; then
  tail -n 40 "$log"
  echo "gallery: the $group group stopped with status $status (log: $log)"
  exit 1
fi
