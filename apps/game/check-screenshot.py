#!/usr/bin/env python3
"""Checks a screenshot of the game against the probe points the game wrote beside it.

  check-screenshot.py SHOT.png [--expect NAME=#RRGGBB ...] [--shade NAME=#RRGGBB ...] [--require NAME ...]
                     [--labels PREFIX=COUNT ...]

- at every probe whose raycast top graphic is drawn, the graphic drawn on top is that one;
- at every probe whose top graphic is an opaque plain image, the pixel is its colour;
- at every probe of a solid of the 3D view (with "shadeOf"), the pixel is a shade of the
  colour the solid was drawn in (lit between the ambient and the full light); at every probe
  with a "color" (the sky), the pixel is that colour;
- --expect: the pixel at the probe NAME is that colour; --shade: it is a shade of that
  colour; --require: there is a probe NAME;
- every probe with text has ink (pixels unlike the rect's own background) in its text's
  box; --labels: there are COUNT label probes whose names start with PREFIX (each one with
  text is inked; an empty one is noted);
- there is at least one probe with text to check.
Prints what it checked; exits 1 on the first list of failures.
"""

import json
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGBA without interlace is read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


class Shot:
    def __init__(self, path):
        self.width, self.height, self.rows = read_png(path)

    def at(self, x, y):
        """The RGB at a screen point (origin bottom-left)."""
        x = min(max(int(x), 0), self.width - 1)
        y = min(max(int(y), 0), self.height - 1)
        row = self.rows[self.height - 1 - y]
        return tuple(row[x * 4:x * 4 + 3])


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def is_shade(got, want, tolerance=10):
    """Whether got is want lit by some amount between the ambient (0.3) and the full light."""
    total = sum(want)
    if total == 0:
        return sum(got) <= tolerance
    k = sum(got) / total
    return 0.3 <= k <= 1.05 and all(abs(g - w * k) <= tolerance for g, w in zip(got, want))


def ink_fraction(shot, rect):
    x0, y0, w, h = rect
    pixels = [shot.at(x, y) for y in range(int(y0), int(y0 + h)) for x in range(int(x0), int(x0 + w))]
    if not pixels:
        return 0.0
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    inked = sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, background)) > 90)
    return inked / len(pixels)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    png = argv[1]
    expects, shades, required, labels = {}, {}, [], {}
    args = argv[2:]
    while args:
        option, value = args[0], args[1] if len(args) > 1 else ""
        name, _, what = value.partition("=")
        if option == "--expect":
            expects[name] = tuple(int(what.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
        elif option == "--shade":
            shades[name] = tuple(int(what.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
        elif option == "--require":
            required.append(value)
        elif option == "--labels":
            labels[name] = int(what)
        else:
            print(f"check-screenshot: unknown option {option}")
            return 2
        args = args[2:]
    probes_path = png[:-4] + ".json" if png.endswith(".png") else png + ".json"
    with open(probes_path) as f:
        probes = json.load(f)["probes"]
    shot = Shot(png)
    failures = []
    by_name = {p["name"]: p for p in probes}
    for p in probes:
        if "point" not in p or "drawnTop" not in p:
            continue
        x, y = p["point"]
        if p.get("raycastTop") and p.get("raycastTopDrawn"):
            if p["drawnTop"] != p["raycastTop"]:
                failures.append(f"{p['name']}: drawn on top {p['drawnTop']!r}, the raycast says {p['raycastTop']!r}")
            else:
                print(f"ok {p['name']}: {p['drawnTop']} on top at ({x:.0f}, {y:.0f})")
        colour = p.get("topColor")
        if p.get("topIsPlainImage") and colour and colour[3] >= 0.999:
            want = tuple(round(c * 255) for c in colour[:3])
            got = shot.at(x, y)
            if not near(got, want, 6):
                failures.append(f"{p['name']}: {got} at ({x:.0f}, {y:.0f}), its top image is {want}")
    for p in probes:
        if "point" not in p:
            continue
        got = shot.at(*p["point"])
        if "shadeOf" in p:
            want = tuple(round(c * 255) for c in p["shadeOf"][:3])
            if is_shade(got, want):
                print(f"ok {p['name']}: {got} at its probe, a shade of {want} ({p.get('hit', '')})")
            else:
                failures.append(f"{p['name']}: {got} at its probe, not a shade of {want}")
        if "color" in p:
            want = tuple(round(c * 255) for c in p["color"][:3])
            if near(got, want, 6):
                print(f"ok {p['name']}: {got} at its probe")
            else:
                failures.append(f"{p['name']}: {got} at its probe, not {want}")
    for name in required:
        if name not in by_name:
            failures.append(f"{name}: no such probe")
    for name, want in shades.items():
        p = by_name.get(name)
        if not p or "point" not in p:
            failures.append(f"{name}: no such probe")
            continue
        got = shot.at(*p["point"])
        if is_shade(got, want):
            print(f"ok {name}: {got} at its probe, a shade of {want}")
        else:
            failures.append(f"{name}: {got} at its probe, not a shade of {want}")
    for name, want in expects.items():
        p = by_name.get(name)
        if not p or "point" not in p:
            failures.append(f"{name}: no such probe")
            continue
        got = shot.at(*p["point"])
        if near(got, want, 6):
            print(f"ok {name}: {got} at its probe")
        else:
            failures.append(f"{name}: {got} at its probe, not {want}")
    texts = [p for p in probes if "inkRect" in p and p.get("text")]
    for p in texts:
        ink = ink_fraction(shot, p["inkRect"])
        if 0.03 <= ink <= 0.8:
            print(f"ok {p['name']}: {ink:.0%} ink in {p['text']!r}")
        else:
            failures.append(f"{p['name']}: {ink:.0%} ink in the box of {p['text']!r}")
    for prefix, count in labels.items():
        found = [p for p in probes if p["name"].startswith(prefix)]
        if len(found) != count:
            failures.append(f"{len(found)} labels named {prefix}*, not {count}")
        for p in found:
            if not p.get("text"):
                print(f"note {p['name']}: an empty label, nothing to ink")
    if not texts:
        failures.append("no probe with text")
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
