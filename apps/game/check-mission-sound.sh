#!/bin/sh
# Mission 1 on auto-play in a window (SDL's offscreen video driver), heard through SDL's
# disk audio driver, which writes the mix (48 kHz stereo float) to a file. Each gunshot and
# each bullet's hit the mixer starts ("audio: one-shot|clip .../gun/..._fire... or
# .../bullet/... starts at output frame N (gain G)") is found in the mix at frame N with
# its gain G: the sounds are the placeholders of their clips' descriptions (content/sound),
# whose noise is known, so the mix's correlation with a clip's own noise from frame N
# measures that one sound's gain whatever else plays over it (music, other guns' bursts,
# a looped fire clip's repeats that no line names), and it measures next to nothing a
# millisecond off. (A hit on flesh sounds as the creature folder's pitched placeholder,
# which matches any other of its kind as well, so it is not matched.) The window's minimise notice at the given point pauses the game and
# the device, and the mix is silent from the pause to its end, which runs on for a while.
#   check-mission-sound.sh <game> <work folder> <minimise point: N (frame) or wave:N>
set -eu
game=$1; work=$2; at=$3
rm -rf "$work" && mkdir -p "$work/data"
if ! SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" LP_NUM_THREADS=4 \
    "$game" --window --allow-offline --local-server --auto-play 1 --minimise-at "$at" --data-dir "$work/data" \
    >"$work/log" 2>&1; then
  tail -n 60 "$work/log"; echo "check-mission-sound: the game failed"; exit 1
fi
content=$(cd "$(dirname "$0")/../../content" && pwd)
python3 - "$work/log" "$work/mix.raw" "$content" <<'PY'
import array, json, math, re, sys
log, mix, content = sys.argv[1], sys.argv[2], sys.argv[3]
rate = 48000
text = open(log, encoding="utf-8", errors="replace").read()
samples = array.array("f")
with open(mix, "rb") as f:
    samples.frombytes(f.read())
frames = len(samples) // 2
def peak(a, b):
    a, b = max(0, a), min(frames, b)
    return max((abs(samples[i]) for i in range(2 * a, 2 * b)), default=0.0)
device = re.search(r"audio: 48000 Hz stereo on the disk driver, (\d+) frames a buffer", text)
if not device:
    sys.exit("check-mission-sound: no disk audio device")
buffer = int(device.group(1))
# A gun fires by one-shots, or (in cover) by its looped fire clip on a source; a bullet's
# hit on a wall or a cover is a one-shot. Each start comes with its gain.
starts = [(m.group(1), int(m.group(2)), float(m.group(3))) for m in re.finditer(
    r"audio: (?:one-shot|clip) (\S+) starts at output frame (\d+) \(gain ([0-9.]+)\)", text)]
# The looped clips' starts: their repeats are not logged, and one may begin with a shot.
loops = [(m.group(1), int(m.group(2)), float(m.group(3))) for m in re.finditer(
    r"audio: clip (\S+) starts at output frame (\d+) \(gain ([0-9.]+)\)", text)]
def kind(name):
    if re.search(r"/sound/gun/[^/]*_fire", name): return "gun"
    if "/sound/bullet/" in name: return "bullet"
    return None
shots = [(name, at, gain) for name, at, gain in starts if kind(name) == "gun"]
if not shots:
    sys.exit("check-mission-sound: no gunshot was started")
if not any(kind(name) == "bullet" for name, _, _ in starts):
    sys.exit("check-mission-sound: no bullet's hit was started")
# The file starts with whatever whole buffers of silence SDL wrote while the device was
# still paused after opening: the mixer's frame 0 is the file's frame `lead`. Before the
# first sound the mixer started nothing sounds, and that sound is heard at once.
audible = sorted(at for _, at, gain in starts if gain >= 0.01)
first = next((i // 2 for i, x in enumerate(samples) if x != 0.0), frames)
if not audible or first < audible[0]:
    sys.exit("check-mission-sound: sound at frame %d, before the first one started" % first)
lead = (first - audible[0]) // buffer * buffer
if lead > 8 * buffer:
    sys.exit("check-mission-sound: the first sound started at frame %d is heard only at %d" % (audible[0], first))
# The placeholder of a clip (engine/desktop/PlaceholderSound.cpp): mono at the description's
# rate, seeded by the clip's path (FNV-1a), xorshift noise in -1..1. A gun's burst is noise
# of 0.25 decaying over 25 ms (and a 90 Hz thump, left out here: every gun shares it); a
# bullet's hit, after its 2 ms click, noise of 0.1 decaying over 15 ms. The mixer plays it
# from its first frame at the clip's rate over the device's, interpolating linearly.
M = 0xFFFFFFFF
def noise_of(name):
    path = content + "/" + name.split("resourcex/", 1)[-1]
    try:
        meta = json.load(open(path, encoding="utf-8"))
        seconds, clip_rate = float(meta["length"]), int(meta["frequency"])
    except (OSError, ValueError, KeyError, TypeError):
        sys.exit("check-mission-sound: %s is no clip description the placeholder sound is made from" % path)
    seed = 2166136261
    for c in name.encode():
        seed = ((seed ^ c) * 16777619) & M
    state = seed or 1
    scale, decay, length = (0.25, 0.025, 0.15) if kind(name) == "gun" else (0.1, 0.015, 0.08)
    out = []
    for i in range(max(1, int(seconds * clip_rate))):
        t = i / clip_rate
        if t > length:
            out.append(0.0)
            continue
        state ^= (state << 13) & M
        state ^= state >> 17
        state ^= (state << 5) & M
        out.append((state / 2147483648.0 - 1.0) * scale * math.exp(-t / decay))
    return out, clip_rate
# Matched from 6 ms (past the mixer's 5 ms gain ramp) to 25 ms, while the burst is loud.
first_frame, last_frame = rate * 6 // 1000, rate * 25 // 1000
templates = {}
def template(name):
    if name not in templates:
        clip, clip_rate = noise_of(name)
        step = clip_rate / rate
        t = []
        for n in range(first_frame, last_frame):
            i = int(n * step)
            frac = n * step - i
            a = clip[i] if i < len(clip) else 0.0
            b = clip[min(i + 1, len(clip) - 1)] if i < len(clip) else 0.0
            t.append(a + (b - a) * frac)
        templates[name] = (t, sum(x * x for x in t))
    return templates[name]
# The gain heard: the mix's projection on the clip's noise from the start, per channel; the
# mixer's constant-power pan gives the two channels gains whose squares add up to twice the
# source's. Sounds of one clip that start at one frame add up: between the root of the sum
# of their squares (opposite pans) and their sum (one pan).
def heard(name, at):
    t, norm = template(name)
    base = 2 * (at + first_frame)
    if base + 2 * len(t) > len(samples):
        return None
    left = sum(samples[base + 2 * k] * t[k] for k in range(len(t))) / norm
    right = sum(samples[base + 2 * k + 1] * t[k] for k in range(len(t))) / norm
    return math.sqrt((left * left + right * right) / 2)
# Below a gain of 0.05 (far off) the other sounds' share of the projection could pass for it.
groups = {}
for name, at, gain in starts:
    if kind(name) and gain >= 0.05:
        groups.setdefault((name, at + lead), []).append(gain)
wrong = []
for (name, at), gains in sorted(groups.items(), key=lambda g: g[0][1]):
    g = heard(name, at)
    if g is None:
        continue  # started too near the end of what was written
    # A repeat of the same clip looping on another source may begin at the same frame: it
    # can add its gain, never take any away.
    looping = sum(g for n, a, g in loops if n == name and a + lead < at)
    low, high = 0.6 * math.sqrt(sum(x * x for x in gains)), 1.4 * (sum(gains) + looping)
    if not low <= g <= high:
        wrong.append((name, at, "+".join("%g" % x for x in gains), g))
if wrong:
    sys.exit("check-mission-sound: %d of %d gunshots and hits are not heard at their frame with their gain, first %s"
             " at frame %d (gain %s, heard %.3f)" % ((len(wrong), len(groups)) + wrong[0]))
shots = [(name, at + lead, gain) for name, at, gain in shots]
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
print("check-mission-sound: %d gunshots and hits heard at their frames with their gains, %.1f s of silence after the"
      " minimise at %.1f s (%d frames of silence before the mix)" % (len(groups), (frames - paused) / rate, paused / rate,
                                                                     lead))
PY
