#!/usr/bin/env python3
"""Builds the contact sheet of every sprite, labelled by atlas and name.

    tools/art/sheet.py [--only=Atlas,...] [content folder] [output PNG]   (default docs/art-sheet.png)

Each sprite is drawn from its source (content/art/<atlas>/<sprite>.svg) into a cell on a
grey ground, so that white and transparent parts show; rsvg-convert rasterises the sheet.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

CELL = 112        # the box a sprite is fitted into
LABEL = 28        # room for its name below
COLUMNS = 16
HEADING = 34


def inner(svg_text):
    """The viewBox and the markup inside the root element of a sprite's SVG."""
    head = re.match(r'\s*<svg\b[^>]*>', svg_text)
    box = re.search(r'viewBox="([^"]+)"', head.group(0)).group(1)
    return box, svg_text[head.end():svg_text.rindex("</svg>")]


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if not a.startswith("--only=")]
    only = [a[7:].split(",") for a in sys.argv[1:] if a.startswith("--only=")]
    root = os.path.abspath(args[0] if args else os.path.join(here, "..", "..", "content"))
    out = os.path.abspath(args[1] if len(args) > 1 else os.path.join(here, "..", "..", "docs", "art-sheet.png"))
    parts, y = [], 8
    width = COLUMNS * (CELL + 8) + 8
    for atlas in sorted(os.listdir(os.path.join(root, "atlas"))):
        file = os.path.join(root, "atlas", atlas, atlas + ".spriteatlas")
        if not os.path.isfile(file) or (only and atlas not in only[0]):
            continue
        with open(file, encoding="utf-8") as f:
            sprites = json.load(f)["sprites"]
        size = json.load(open(file, encoding="utf-8"))["texture"]["size"]
        parts.append(f'<text x="8" y="{y + 24}" font-family="DejaVu Sans, sans-serif" font-size="20" '
                     f'font-weight="bold" fill="#263238">{esc(atlas)}  ({len(sprites)} sprites, '
                     f'{size[0]}x{size[1]})</text>')
        y += HEADING
        for i, s in enumerate(sprites):
            col, row = i % COLUMNS, i // COLUMNS
            x0, y0 = 8 + col * (CELL + 8), y + row * (CELL + LABEL)
            w, h = s["rect"][2], s["rect"][3]
            k = min(CELL / w, CELL / h, 1.0 if max(w, h) <= CELL else CELL / max(w, h))
            dw, dh = w * k, h * k
            with open(os.path.join(root, "art", atlas, s["name"] + ".svg"), encoding="utf-8") as f:
                box, body = inner(f.read())
            parts.append(f'<rect x="{x0}" y="{y0}" width="{CELL}" height="{CELL}" fill="#DDE2E6"/>')
            parts.append(f'<svg x="{x0 + (CELL - dw) / 2}" y="{y0 + (CELL - dh) / 2}" width="{dw}" height="{dh}" '
                         f'viewBox="{box}">{body}</svg>')
            parts.append(f'<text x="{x0 + CELL / 2}" y="{y0 + CELL + 16}" text-anchor="middle" '
                         f'font-family="DejaVu Sans, sans-serif" font-size="11" fill="#37474F">{esc(s["name"])}</text>')
        y += ((len(sprites) + COLUMNS - 1) // COLUMNS) * (CELL + LABEL) + 8
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}" viewBox="0 0 {width} {y}">'
           '<defs><pattern id="chequer" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#E6E9EC"/><rect width="8" height="8" fill="#F7F8F9"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#F7F8F9"/></pattern></defs>'
           f'<rect width="{width}" height="{y}" fill="#FFFFFF"/>' + "".join(parts) + "</svg>")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "sheet.svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(doc)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["rsvg-convert", "-o", out, src], check=True)
    print(f"{out}: {width}x{y}")


if __name__ == "__main__":
    main()
