"""Guns by silhouette, seen from the side with the muzzle to the right, in a 128 box."""

from shapes import METAL, WOOD, INK, dark, light, path, rect, circle, ellipse, poly, line, highlight, ring, flame

STEEL = METAL
GRIP = "#3E4A52"


def _grip(x, y, w=14, h=30, slant=8, colour=GRIP):
    return poly([(x, y), (x + w, y), (x + w - slant, y + h), (x - slant, y + h)], colour, 4)


def pistol():
    return (_grip(34, 62, 18, 34, 8) + path("M48 62 C48 74 62 74 62 62", "none", 4, INK) +
            rect(26, 44, 70, 20, STEEL, 4, 4) + rect(94, 50, 8, 8, dark(STEEL), 1, 3) +
            line("M40 50 H84", light(STEEL, 0.3), 3) + highlight(44, 48, 12, 2.5))


def rifle(mag=True, colour=STEEL, stock=WOOD, drum=False):
    body = (poly([(6, 54), (30, 50), (34, 70), (10, 80)], stock, 4) +
            rect(28, 48, 56, 18, colour, 3, 4) + rect(82, 52, 32, 8, dark(colour, 0.2), 2, 3) +
            rect(112, 50, 10, 12, dark(colour, 0.3), 2, 3) + rect(40, 40, 26, 8, dark(colour, 0.2), 2, 3) +
            _grip(58, 64, 12, 24, 6))
    if drum:
        body += circle(46, 80, 15, dark(colour, 0.1), 4) + circle(46, 80, 6, light(colour, 0.2), 3)
    elif mag:
        body += path("M40 64 H54 L58 96 L44 98 Z", dark(colour, 0.15), 4)
    return body + highlight(48, 52, 14, 2.5)


def shotgun():
    return (poly([(4, 56), (32, 50), (34, 70), (8, 84)], WOOD, 4) + rect(30, 48, 36, 20, STEEL, 3, 4) +
            rect(64, 46, 58, 12, dark(STEEL, 0.1), 4, 4) + rect(64, 58, 52, 8, dark(STEEL, 0.25), 3, 3) +
            rect(72, 58, 30, 14, WOOD, 5, 4) + line("M78 62 V70 M86 62 V70 M94 62 V70", dark(WOOD), 2.5) +
            _grip(42, 66, 12, 22, 6) + highlight(80, 49, 14, 2))


def sniper(electric=False):
    coil = ""
    if electric:
        coil = (ring(96, 58, 7, "#56CCF2", 4) + ring(106, 58, 7, "#56CCF2", 4) +
                line("M90 58 H124", "#B3ECFF", 2) + circle(124, 58, 4, "#B3ECFF", 0))
    return (poly([(2, 56), (26, 52), (28, 66), (4, 78)], WOOD, 4) + rect(24, 52, 40, 14, STEEL, 3, 4) +
            rect(62, 55, 64, 6, dark(STEEL, 0.2), 2, 3) + rect(30, 34, 34, 10, INK, 4, 3) +
            circle(30, 39, 6, INK, 3) + ellipse(64, 39, 3, 6, "#56CCF2", 2) + rect(40, 44, 4, 8, INK, 0, 0) +
            rect(52, 44, 4, 8, INK, 0, 0) + _grip(36, 64, 11, 22, 6) + line("M84 61 L76 84 M84 61 L92 84", INK, 3) +
            path("M40 64 H50 L50 76 L42 76 Z", dark(STEEL), 3) + coil + highlight(40, 37, 8, 2))


def machine_gun():
    return (poly([(4, 54), (26, 50), (28, 68), (6, 78)], dark(STEEL, 0.2), 4) + rect(24, 46, 52, 22, STEEL, 3, 4) +
            rect(74, 50, 26, 14, dark(STEEL, 0.25), 3, 3) + rect(98, 52, 26, 4, INK, 1, 2) +
            rect(98, 58, 26, 4, INK, 1, 2) + rect(38, 66, 30, 26, "#6B8E23", 3, 4) +
            line("M44 72 H62 M44 80 H62", dark("#6B8E23"), 2.5) + line("M70 50 C66 40 48 40 44 46", INK, 4) +
            line("M84 64 L78 86 M84 64 L92 86", INK, 3) + highlight(40, 50, 12, 2.5))


def rocket():
    return (rect(10, 44, 96, 24, "#5E7D3A", 10, 4) + rect(4, 42, 12, 28, dark("#5E7D3A", 0.2), 4, 4) +
            path("M104 46 L114 46 C124 48 126 64 114 66 L104 66 Z", "#EB5757", 4) +
            rect(40, 34, 18, 10, INK, 3, 3) + _grip(50, 66, 12, 22, 6) + _grip(74, 66, 10, 16, 4) +
            line("M30 50 H90", light("#5E7D3A", 0.3), 3))


def flamer():
    return (circle(32, 74, 20, "#EB5757", 4) + rect(24, 52, 16, 6, dark("#EB5757"), 2, 3) +
            rect(40, 50, 46, 16, STEEL, 4, 4) + rect(84, 54, 18, 8, dark(STEEL, 0.25), 2, 3) +
            path("M54 66 H66 L62 88 L52 88 Z", GRIP, 4) + flame(112, 58, 0.22) + highlight(26, 66, 7, 4))


def laser(colour="#56CCF2", big=False):
    coil = "".join(ring(52 + i * 12, 56, 9 if not big else 12, colour, 4) for i in range(3))
    return (poly([(6, 52), (28, 50), (30, 66), (8, 74)], "#ECEFF1", 4) + rect(26, 44, 72, 24, "#ECEFF1", 8, 4) +
            coil + rect(96, 50, 20, 12, dark("#ECEFF1", 0.3), 4, 3) + circle(118, 56, 6, colour, 3) +
            circle(118, 56, 10, colour, 0, opacity=0.35) + _grip(44, 66, 12, 22, 6, dark("#ECEFF1", 0.4)))


def sonic():
    return (rect(20, 46, 50, 22, "#9B51E0", 6, 4) + path("M68 48 L100 30 V84 L68 66 Z", light("#9B51E0", 0.2), 4) +
            line("M108 44 C114 52 114 62 108 70", "#F2C94C", 4) + line("M116 36 C126 50 126 64 116 78", "#F2C94C", 4) +
            _grip(32, 66, 12, 22, 6) + highlight(32, 50, 10, 2.5))


def smg():
    return (rect(22, 46, 56, 20, "#2D9CDB", 4, 4) + rect(76, 50, 30, 10, dark(STEEL), 2, 3) +
            rect(104, 48, 12, 14, INK, 2, 3) + path("M44 64 H56 L58 98 L46 98 Z", dark(STEEL, 0.1), 4) +
            _grip(28, 64, 12, 24, 6) + line("M10 52 H24 M10 52 V66 H22", INK, 4) +
            line("M84 44 L96 40 L108 44", "#F2C94C", 3) + highlight(34, 50, 10, 2.5))


KINDS = {
    "pistol": pistol,
    "rifle": lambda: rifle(),
    "burst": lambda: rifle(colour="#7A5230", stock=dark(WOOD, 0.2), drum=True),
    "smg": smg,
    "shotgun": shotgun,
    "sniper": sniper,
    "sniper_electric": lambda: sniper(electric=True),
    "machine_gun": machine_gun,
    "rocket": rocket,
    "flame": flamer,
    "laser": lambda: laser("#EB5757"),
    "charge": lambda: laser("#56CCF2", big=True),
    "sonic": sonic,
}
