"""Drawing helpers for the art generator: flat fills, one darker outline, a soft highlight.

Every helper returns SVG markup in the sprite's logical box (128 units wide unless the
kind says otherwise). No ids, no gradients: the packer nests every sprite's markup in
one atlas document, so nothing may refer to anything by name.
"""

RARITY = ["#9AA4AE", "#4CAF50", "#2F80ED", "#9B51E0", "#F2994A"]
GOLD = "#F2C94C"
GEM = "#56CCF2"
ENERGY = "#6FCF57"
METAL = "#5B6770"
WOOD = "#A0683A"
INK = "#263238"
WHITE = "#FFFFFF"
RED = "#EB5757"


def mix(c, other, f):
    a = [int(c[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * f) for x, y in zip(a, b))


def dark(c, f=0.45):
    return mix(c, "#000000", f)


def light(c, f=0.45):
    return mix(c, "#FFFFFF", f)


def _o(fill, sw, stroke=None, extra=""):
    if sw <= 0:
        return f'fill="{fill}"{extra}'
    return (f'fill="{fill}" stroke="{stroke or dark(fill)}" stroke-width="{sw}" '
            f'stroke-linejoin="round" stroke-linecap="round"{extra}')


def path(d, fill, sw=4, stroke=None, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" {_o(fill, sw, stroke, extra)}/>'


def line(d, colour, width, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def rect(x, y, w, h, fill, r=0, sw=4, stroke=None, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" {_o(fill, sw, stroke, extra)}/>'


def circle(x, y, r, fill, sw=4, stroke=None, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{x}" cy="{y}" r="{r}" {_o(fill, sw, stroke, extra)}/>'


def ellipse(x, y, rx, ry, fill, sw=4, stroke=None, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" {_o(fill, sw, stroke, extra)}/>'


def poly(points, fill, sw=4, stroke=None, opacity=None):
    d = "M" + " L".join(f"{x} {y}" for x, y in points) + " Z"
    return path(d, fill, sw, stroke, opacity)


def highlight(x, y, rx, ry, opacity=0.35):
    return ellipse(x, y, rx, ry, WHITE, 0, opacity=opacity)


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def star(cx, cy, r, fill, sw=4, points=5, inner=0.45, stroke=None):
    import math
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, fill, sw, stroke)


def ring(cx, cy, r, colour, width, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{colour}" stroke-width="{width}"{extra}/>'


# ---- things drawn in many sprites --------------------------------------------------------

def coin(cx=64, cy=64, r=44, colour=GOLD):
    return (circle(cx, cy, r, colour, 6) + circle(cx, cy, r * 0.7, light(colour, 0.2), 4, dark(colour, 0.25)) +
            star(cx, cy, r * 0.38, dark(colour, 0.15), 0) + highlight(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.16))


def gem(cx=64, cy=66, s=1.0, colour=GEM):
    def p(x, y):
        return (round(cx + x * s, 2), round(cy + y * s, 2))
    top = [p(-40, -16), p(-22, -36), p(22, -36), p(40, -16)]
    body = poly([p(-40, -16), p(-22, -36), p(22, -36), p(40, -16), p(0, 40)], colour, 5)
    facets = (poly([p(-40, -16), p(40, -16), p(0, 40)], dark(colour, 0.15), 0) +
              poly([p(-14, -16), p(14, -16), p(0, 40)], light(colour, 0.25), 0) +
              poly([p(-22, -36), p(-14, -16), p(14, -16), p(22, -36)], light(colour, 0.45), 0))
    outline = path("M" + " L".join(f"{x} {y}" for x, y in top + [p(0, 40)]) + " Z", "none", 5, dark(colour))
    return body + facets + outline + highlight(*p(-14, -26), 8 * s, 4 * s, 0.6)


def bolt(cx=64, cy=64, s=1.0, colour=ENERGY):
    pts = [(8, -44), (-26, 6), (-2, 6), (-10, 44), (26, -8), (2, -8), (14, -44)]
    return poly([(round(cx + x * s, 2), round(cy + y * s, 2)) for x, y in pts], colour, 5)


def cup(cx=64, cy=64, s=1.0, colour=GOLD):
    def t(d):
        return group(d, f"translate({cx} {cy}) scale({s}) translate(-64 -64)")
    body = (path("M36 22 H92 V44 C92 68 78 80 64 80 C50 80 36 68 36 44 Z", colour, 5) +
            line("M36 30 C18 30 18 56 40 58", dark(colour), 6) + line("M92 30 C110 30 110 56 88 58", dark(colour), 6) +
            rect(56, 78, 16, 14, dark(colour, 0.15), 0, 4) + rect(40, 92, 48, 14, colour, 3, 5) +
            highlight(50, 36, 6, 12))
    return t(body)


def heart(cx=64, cy=64, s=1.0, colour=RED, sw=5):
    d = "M64 100 C20 70 18 40 40 30 C52 25 60 32 64 40 C68 32 76 25 88 30 C110 40 108 70 64 100 Z"
    return group(path(d, colour, sw) + highlight(44, 44, 8, 6), f"translate({cx} {cy}) scale({s}) translate(-64 -64)")


def shield(cx=64, cy=64, s=1.0, colour="#2F80ED", sw=5):
    d = "M64 18 L100 30 C100 66 88 90 64 108 C40 90 28 66 28 30 Z"
    return group(path(d, colour, sw) + path("M64 30 L88 38 C88 64 80 80 64 94 Z", light(colour, 0.3), 0) +
                 highlight(46, 40, 6, 10), f"translate({cx} {cy}) scale({s}) translate(-64 -64)")


def skull(cx=64, cy=64, s=1.0, colour="#ECEFF1"):
    body = (path("M64 20 C36 20 26 40 28 60 C30 72 38 76 40 80 V96 H88 V80 C90 76 98 72 100 60 C102 40 92 20 64 20 Z",
                 colour, 5) + ellipse(50, 60, 9, 11, INK, 0) + ellipse(78, 60, 9, 11, INK, 0) +
            poly([(64, 70), (58, 82), (70, 82)], INK, 0) + line("M54 88 V96 M64 88 V96 M74 88 V96", INK, 3))
    return group(body, f"translate({cx} {cy}) scale({s}) translate(-64 -64)")


def flame(cx=64, cy=64, s=1.0, outer="#F2994A", inner="#F2C94C"):
    body = (path("M64 108 C36 108 26 86 32 68 C36 56 46 50 44 34 C58 42 62 52 62 60 C66 48 76 36 74 18 "
                 "C94 34 102 58 98 78 C94 98 80 108 64 108 Z", outer, 5) +
            path("M64 100 C50 100 44 90 48 78 C52 70 58 68 58 58 C66 64 70 72 68 80 C74 76 78 70 78 62 "
                 "C86 72 86 84 82 90 C78 98 72 100 64 100 Z", inner, 0))
    return group(body, f"translate({cx} {cy}) scale({s}) translate(-64 -64)")


def chest(cx=64, cy=64, s=1.0, colour=WOOD, band="#F2C94C", open_=False, glow=None):
    lid = (path("M22 56 C22 34 42 28 64 28 C86 28 106 34 106 56 Z", light(colour, 0.1), 5)
           if not open_ else path("M24 44 C26 20 46 12 66 14 C88 16 106 26 104 44 Z", light(colour, 0.1), 5))
    inside = path("M24 56 H104 L98 48 H30 Z", dark(colour, 0.5), 0) if open_ else ""
    rays = ""
    if open_ and glow:
        rays = (poly([(64, 52), (30, 6), (50, 2)], glow, 0, opacity=0.7) +
                poly([(64, 52), (78, 0), (98, 6)], glow, 0, opacity=0.7) + ellipse(64, 54, 34, 8, glow, 0))
    body = (rays + lid + inside + rect(22, 56, 84, 46, colour, 6, 5) + rect(22, 56, 84, 10, band, 2, 4) +
            rect(56, 56, 16, 46, band, 2, 4) + rect(58, 66, 12, 14, dark(band, 0.3), 2, 0) +
            highlight(38, 72, 8, 5))
    return group(body, f"translate({cx} {cy}) scale({s}) translate(-64 -64)")


def frame(colour, r=18, width=10, fill=None, size=128, sw=4):
    inset = width / 2 + sw / 2
    inner = fill or dark(colour, 0.6)
    return (rect(sw / 2, sw / 2, size - sw, size - sw, colour, r, sw, dark(colour)) +
            rect(inset + 4, inset + 4, size - 2 * (inset + 4), size - 2 * (inset + 4), inner, max(2, r - 8), 0))


def card_bg(colour, size=128, debris=False):
    body = (rect(3, 3, size - 6, size - 6, colour, 16, 6, dark(colour)) +
            rect(12, 12, size - 24, size - 24, light(colour, 0.18), 10, 0) +
            highlight(size * 0.32, size * 0.2, size * 0.22, size * 0.07, 0.3))
    if debris:  # a shard cut off the top right corner: the card of a fragment
        body += (poly([(size - 44, 3), (size - 3, 3), (size - 3, 44)], "#FFFFFF", 0, opacity=0.0) +
                 line(f"M{size - 50} 8 L{size - 30} 30 L{size - 38} 40 L{size - 8} 52", dark(colour, 0.3), 5) +
                 poly([(size - 30, 30), (size - 8, 8), (size - 8, 52), (size - 38, 40)], dark(colour, 0.25), 0,
                      opacity=0.6))
    return body


def person(cx, cy, s, skin, hair, outfit, hair_kind="short", feature=None, head_only=False):
    """A head-and-shoulders figure centred on (cx, cy) in a 128 box scaled by s."""
    parts = []
    if not head_only:
        parts.append(path("M14 128 C16 96 36 84 64 84 C92 84 112 96 114 128 Z", outfit, 5))
        parts.append(path("M52 86 L64 104 L76 86 Z", light(outfit, 0.35), 0))
        parts.append(rect(54, 70, 20, 18, dark(skin, 0.1), 4, 0))
    if hair_kind == "ponytail":
        parts.append(path("M88 40 C108 44 112 70 100 92 C96 76 92 60 84 52 Z", hair, 4))
    if hair_kind == "hood":
        parts.append(path("M24 78 C20 30 40 12 64 12 C88 12 108 30 104 78 C96 86 32 86 24 78 Z", hair, 5))
    parts.append(ellipse(64, 50, 26, 30, skin, 5))
    if hair_kind == "short":
        parts.append(path("M38 46 C36 24 50 16 64 16 C80 16 94 24 90 48 C84 36 74 32 64 34 C54 32 44 36 38 46 Z",
                          hair, 4))
    elif hair_kind == "ponytail":
        parts.append(path("M36 50 C34 24 50 16 66 16 C84 16 96 28 92 52 C86 38 72 30 58 34 C48 36 40 42 36 50 Z",
                          hair, 4))
    elif hair_kind == "mohawk":
        parts.append(path("M56 24 L60 6 L64 20 L68 4 L72 22 L76 10 L76 30 C70 26 60 26 56 30 Z", hair, 4))
    elif hair_kind == "helmet":
        parts.append(path("M34 48 C32 22 48 14 64 14 C80 14 96 22 94 48 Z", hair, 5))
        parts.append(rect(30, 44, 68, 8, dark(hair, 0.2), 3, 3))
    elif hair_kind == "bald":
        pass
    # eyes and mouth
    if feature not in ("visor", "sunglasses", "robot"):
        parts.append(ellipse(54, 54, 3.5, 4.5, INK, 0) + ellipse(74, 54, 3.5, 4.5, INK, 0))
    parts.append(line("M56 68 C60 71 68 71 72 68", dark(skin, 0.45), 3))
    if feature == "bandana":
        parts.append(path("M36 40 C50 34 78 34 92 40 L92 46 C78 42 50 42 36 46 Z", "#E53935", 3))
        parts.append(path("M90 42 L106 36 L102 50 Z", "#E53935", 3))
    elif feature == "visor":
        parts.append(rect(38, 46, 52, 14, "#00E676", 7, 4, "#1B5E20"))
        parts.append(highlight(52, 50, 8, 2.5, 0.6))
        parts.append(path("M40 62 C50 80 78 80 88 62 L88 74 C78 86 50 86 40 74 Z", "#263238", 3))
    elif feature == "earrings":
        parts.append(circle(38, 62, 4, GEM, 2) + circle(90, 62, 4, GEM, 2))
        parts.append(line("M48 46 L58 44 M70 44 L80 46", dark(hair, 0.3), 3))
    elif feature == "sunglasses":
        parts.append(rect(40, 48, 20, 12, INK, 4, 0) + rect(68, 48, 20, 12, INK, 4, 0) + line("M60 52 H68", INK, 3))
    elif feature == "scar":
        parts.append(line("M74 40 L82 62", "#B71C1C", 3))
        parts.append(line("M46 46 L60 50 M68 50 L82 46", INK, 4))
    elif feature == "eyepatch":
        parts.append(ellipse(74, 54, 8, 7, INK, 0) + line("M40 44 L92 60", INK, 2.5))
    elif feature == "robot":
        parts.append(rect(42, 46, 44, 14, INK, 6, 0) + circle(64, 53, 5, RED, 0) + circle(64, 53, 2, "#FFCDD2", 0))
    return group("".join(parts), f"translate({cx} {cy}) scale({s}) translate(-64 -64)")
