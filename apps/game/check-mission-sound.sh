#!/bin/sh
# Mission 1 on auto-play in a window (SDL's offscreen video driver), heard through SDL's
# disk audio driver, which writes the mix (48 kHz stereo float) to a file. Each gunshot
# the mixer starts ("audio: one-shot .../gun/..._fire... starts at output frame N", or
# "clip" for a gun's looped fire, with its gain) raises the mix's energy within 50 ms after
# frame N over what sounded just before it, by a share of the energy its gain gives;
# the window's minimise notice at the given
# point pauses the game and the device, and the mix is silent from the pause to its end,
# which runs on for a while.
#   check-mission-sound.sh <game> <work folder> <minimise point: N (frame) or wave:N>
set -eu
game=$1; work=$2; at=$3
rm -rf "$work" && mkdir -p "$work/data"
if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" LP_NUM_THREADS=4 \
    "$game" --window --allow-offline --local-server --auto-play 1 --minimise-at "$at" --data-dir "$work/data" \
    >"$work/log" 2>&1; then
  tail -n 60 "$work/log"; echo "check-mission-sound: the game failed"; exit 1
fi
python3 - "$work/log" "$work/mix.raw" <<'PY'
import array, re, sys
log, mix = sys.argv[1], sys.argv[2]
rate = 48000
text = open(log, encoding="utf-8", errors="replace").read()
samples = array.array("f")
with open(mix, "rb") as f:
    samples.frombytes(f.read())
frames = len(samples) // 2
def peak(a, b):
    a, b = max(0, a), min(frames, b)
    return max((abs(samples[i]) for i in range(2 * a, 2 * b)), default=0.0)
def energy(a, b):
    a, b = max(0, a), min(frames, b)
    return sum(samples[i] * samples[i] for i in range(2 * a, 2 * b)) / max(1, 2 * (b - a))
device = re.search(r"audio: 48000 Hz stereo on the disk driver, (\d+) frames a buffer", text)
if not device:
    sys.exit("check-mission-sound: no disk audio device")
buffer = int(device.group(1))
# A gun fires by one-shots, or (in cover) by its looped fire clip on a source; each start
# comes with its gain.
shots = [(m.group(1), int(m.group(2)), float(m.group(3))) for m in re.finditer(
    r"audio: (?:one-shot|clip) (\S*/gun/\S*_fire\S*) starts at output frame (\d+) \(gain ([0-9.]+)\)", text)]
if not shots:
    sys.exit("check-mission-sound: no gunshot was started")
# The file starts with whatever whole buffers of silence SDL wrote while the device was
# still paused after opening: the mixer's frame 0 is the file's frame `lead`. Before the
# first sound the mixer started nothing sounds, and that sound is heard at once.
starts = sorted(int(m.group(1)) for m in re.finditer(
    r"audio: (?:one-shot|clip) \S+ starts at output frame (\d+) \(gain ([0-9.]+)\)", text) if float(m.group(2)) >= 0.01)
first = next((i // 2 for i, x in enumerate(samples) if x != 0.0), frames)
if not starts or first < starts[0]:
    sys.exit("check-mission-sound: sound at frame %d, before the first one started" % first)
lead = (first - starts[0]) // buffer * buffer
if lead > 8 * buffer:
    sys.exit("check-mission-sound: the first sound started at frame %d is heard only at %d" % (starts[0], first))
shots = [(name, at + lead, gain) for name, at, gain in shots]
# The placeholder's burst (noise of 0.25 full scale decaying over 25 ms, and a 90 Hz thump
# of 0.1 over 40 ms) has a mean square of about 0.0175 times the gain squared over its
# first 10 ms. It is heard up to two buffers off the frame the log names (the device takes
# whole buffers). Whatever else sounds (music, other shots) is the baseline: the mean square
# of the 20 ms before the earliest it may be heard. The loudest 10 ms from then to 50 ms
# after the start must rise over that baseline by a seventh of the burst's own at least
# (taken at frames where no shot starts, about half the shots miss that).
tolerance = 2 * buffer
def rise(at):
    baseline = energy(at - tolerance - rate // 50, at - tolerance)
    heard = max(energy(x, x + rate // 100) for x in range(at - tolerance, at + rate // 20 - rate // 100 + 1, rate // 400))
    return heard - baseline
quiet = [(name, at, gain, rise(at)) for name, at, gain in shots if rise(at) < 0.0025 * gain * gain]
if quiet:
    sys.exit("check-mission-sound: %d of %d gunshots do not rise over the sound before them, first %s at frame %d"
             " (gain %g, rise %g)" % ((len(quiet), len(shots)) + quiet[0]))
pauses = re.findall(r"audio: the device pauses at output frame (\d+) \(the application is paused\)", text)
if len(pauses) != 1:
    sys.exit("check-mission-sound: %d application pauses of the device, not one" % len(pauses))
paused = int(pauses[0]) + lead
if not any(at < paused for _, at, _ in shots):
    sys.exit("check-mission-sound: no gunshot before the minimise")
if frames - paused < rate // 2:
    sys.exit("check-mission-sound: only %d frames written after the pause" % (frames - paused))
loud = peak(paused, frames)
if loud > 0.0:
    sys.exit("check-mission-sound: sound (peak %g) after the pause at frame %d" % (loud, paused))
print("check-mission-sound: %d gunshots heard over their baseline, %.1f s of silence after the minimise at %.1f s"
      " (%d frames of silence before the mix)" % (len(shots), (frames - paused) / rate, paused / rate, lead))
PY
