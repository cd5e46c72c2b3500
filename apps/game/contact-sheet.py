#!/usr/bin/python3
"""The gallery's contact sheet: every shot under GALLERY_DIR (PNG, recursively) as a
thumbnail with its name under it, in name order, in rows of COLUMNS, written to OUT.

  contact-sheet.py GALLERY_DIR OUT [COLUMNS]
"""
import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

THUMB_H = 320  # thumbnails are this high, as wide as their shot's aspect gives
LABEL_H = 22
GAP = 8


def font():
    try:
        path = subprocess.run(["fc-match", "-f", "%{file}", "Noto Sans Mono CJK SC"], capture_output=True,
                              text=True, check=True).stdout
        return ImageFont.truetype(path, 14)
    except (OSError, subprocess.CalledProcessError):
        return ImageFont.load_default()


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip())
        return 2
    root, out = sys.argv[1], sys.argv[2]
    columns = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    shots = []
    for top, _, files in os.walk(root):
        shots += [os.path.join(top, f) for f in files if f.endswith(".png")]
    shots.sort(key=lambda p: os.path.basename(p).lower())
    if not shots:
        print("contact-sheet: no shots under %s" % root)
        return 1
    thumbs = []
    for path in shots:
        with Image.open(path) as im:
            w = max(1, round(im.width * THUMB_H / im.height))
            thumbs.append((os.path.basename(path)[:-4], im.convert("RGB").resize((w, THUMB_H), Image.LANCZOS)))
    cell_w = max(t.width for _, t in thumbs) + GAP
    cell_h = THUMB_H + LABEL_H + GAP
    rows = (len(thumbs) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell_w + GAP, rows * cell_h + GAP), (32, 32, 36))
    draw = ImageDraw.Draw(sheet)
    f = font()
    for i, (name, thumb) in enumerate(thumbs):
        x = GAP + (i % columns) * cell_w
        y = GAP + (i // columns) * cell_h
        sheet.paste(thumb, (x, y))
        label = name
        while draw.textlength(label, font=f) > cell_w - GAP and len(label) > 4:
            label = label[:-2] + "…" if not label.endswith("…") else label[:-2] + "…"
        draw.text((x, y + THUMB_H + 3), label, fill=(230, 230, 230), font=f)
    sheet.save(out, optimize=True)
    print("contact-sheet: %d shots into %s (%dx%d)" % (len(thumbs), out, sheet.width, sheet.height))
    return 0


if __name__ == "__main__":
    sys.exit(main())
