#!/usr/bin/env python3
"""Writes the game's art sources and atlas layouts from the drawings below.

    tools/art/draw.py [content folder]

For every atlas under content/atlas/<A>/<A>.spriteatlas it writes one SVG per sprite to
content/art/<A>/<sprite>.svg and lays the atlas out again: each sprite drawn at the size
its kind needs, its pixels-per-unit raised in proportion so that it shows as large as
before (the shown size is rect * 100 / ppu, so running this again changes nothing), the
texture named by "image" (the packer draws it from the SVGs). Sprites this adds to an
atlas are listed in EXTRA.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import guns  # noqa: E402
from shapes import (RARITY, GOLD, GEM, ENERGY, METAL, WOOD, INK, WHITE, RED, dark, light, mix, path, line, rect,  # noqa: E402
                    circle, ellipse, poly, highlight, group, star, ring, coin, gem, bolt, cup, heart, shield, skull,
                    flame, chest, frame, card_bg, person)

PAD = 2
MAX_SIDE = 2048

# ---- sizes: how much larger than shown each atlas's sprites are drawn ------------------------

FACTOR = {"BattleSniper": 1, "BgStreet": 2, "Guide": 2, "Public": 2, "IconStreet": 2, "IconSeason": 2}


def factor(atlas, name, shown):
    if atlas == "IconHead":
        return 256 / max(shown)
    if atlas == "IconHero":
        return 256 / max(shown) if name.startswith(("icon_hero", "hero2d")) else 2
    if atlas == "BattleMonster" and name.startswith(("body_", "mission_icon_")):
        return 2
    if atlas.startswith("BattleEndC"):  # shown large over the whole death screen
        return 160 / max(shown)
    if atlas == "IconSeason" and name == "season_bg_1":
        return 4
    if name in ("zp_wheel", "zp_pointer", "headshot_kill"):  # flat shapes: they stay sharp drawn smaller
        return 3 if name == "zp_wheel" else 2.5
    if atlas == "Guide" and name.startswith(("story", "title")):
        return 2
    return FACTOR.get(atlas, 4)


# Sprites the atlases gain: (atlas, name, shown w, shown h, border in shown pixels or None).
EXTRA = [
    ("Icon", "icon_energy", 32, 32, None), ("Icon", "icon_cup", 32, 32, None),
    ("Icon", "icon_box_copper", 32, 32, None), ("Icon", "icon_box_silver", 32, 32, None),
    ("Icon", "icon_golden_debris", 32, 32, None), ("Icon", "icon_talent_point", 32, 32, None),
    ("Icon", "icon_zp_gold", 32, 32, None), ("Icon", "icon_zp_diamond", 32, 32, None),
    ("Icon", "icon_zp_buff", 32, 32, None), ("Icon", "icon_zp_cure", 32, 32, None),
    ("Icon", "icon_zp_curefull", 32, 32, None), ("Icon", "icon_ad_hp", 32, 32, None),
    ("Icon", "icon_cure", 32, 32, None), ("Icon", "icon_7day_last", 32, 32, None),
    ("Icon", "icon_7day_last2", 32, 32, None), ("Icon", "icon_city", 32, 32, None),
    ("Icon", "icon_equip", 32, 32, None), ("Icon", "icon_hero", 32, 32, None),
] + [("Icon", f"icon_gun_{i}", 32, 32, None) for i in range(5, 14)] + [
    # the UI skin: nine-sliced frames (border in shown pixels: left, bottom, right, top)
    ("Public", "btn_normal", 48, 48, [12, 12, 12, 12]), ("Public", "btn_pressed", 48, 48, [12, 12, 12, 12]),
    ("Public", "btn_disabled", 48, 48, [12, 12, 12, 12]), ("Public", "btn_confirm", 48, 48, [12, 12, 12, 12]),
    ("Public", "btn_close", 32, 32, None), ("Public", "panel", 48, 48, [12, 12, 12, 12]),
    ("Public", "popup", 64, 64, [12, 12, 12, 12]), ("Public", "popup_header", 64, 32, [12, 8, 12, 8]),
    ("Public", "bar_bg", 48, 16, [8, 8, 8, 8]), ("Public", "bar_fill", 48, 16, [8, 8, 8, 8]),
    ("Public", "tab_normal", 48, 32, [12, 8, 12, 8]), ("Public", "tab_selected", 48, 32, [12, 8, 12, 8]),
    ("Public", "badge", 32, 32, [10, 10, 10, 10]), ("Public", "red_dot", 16, 16, None),
    # tintable shapes (white with a dark outline: the image's colour gives their colour)
    ("Public", "round", 48, 48, [12, 12, 12, 12]), ("Public", "frame_select", 48, 48, [12, 12, 12, 12]),
    ("Public", "input", 48, 48, [12, 12, 12, 12]), ("Public", "disc", 64, 64, None),
    ("Public", "glow", 64, 64, None), ("Public", "star", 64, 64, None), ("Public", "heart", 64, 64, None),
    ("Public", "lock", 64, 64, None), ("Public", "check", 64, 64, None), ("Public", "arrow_left", 64, 64, None),
    ("Public", "arrow_right", 64, 64, None), ("Public", "arrow_up", 64, 64, None),
    ("Public", "warning", 64, 64, None), ("Public", "spinner", 64, 64, None),
    # symbols in their own colours
    ("Public", "finger", 64, 64, None), ("Public", "help", 64, 64, None), ("Public", "plus", 64, 64, None),
    ("Public", "minus", 64, 64, None), ("Public", "clock", 64, 64, None), ("Public", "mail", 64, 64, None),
    ("Public", "gear", 64, 64, None), ("Public", "info", 64, 64, None), ("Public", "new_tag", 48, 32, None),
    # the first-game story's pictures and the city map
    ("Guide", "story_1", 256, 128, None), ("Guide", "story_2", 256, 128, None), ("Guide", "story_3", 256, 128, None),
    ("BgStreet", "city_map_1", 256, 256, None),
    # the start screen's title picture
    ("Guide", "title_start", 255, 340, None),
    # the controls guide's three steps: drag to aim, tap to fire, duck into cover
    ("Guide", "operate_1", 128, 128, None), ("Guide", "operate_2", 128, 128, None),
    ("Guide", "operate_3", 128, 128, None),
    # the prize wheel's disc of six slots and its turning pointer; the head-kill notice's badge
    ("BattleLucky", "zp_wheel", 64, 64, None), ("BattleLucky", "zp_pointer", 16, 54, None),
    ("BattleBuff", "headshot_kill", 48, 48, None),
]

# Guns of the item table by the icon each now shows (one silhouette per kind).
GUN_ICONS = {
    1: "pistol", 2: "rifle", 3: "sniper", 4: "rocket", 5: "sniper_electric", 6: "charge", 7: "laser",
    8: "smg", 9: "machine_gun", 10: "burst", 11: "flame", 12: "shotgun", 13: "sonic",
}

# ---- the number atlases' glyphs ------------------------------------------------------------

GLYPH = {
    "0": "M64 18 C34 18 34 110 64 110 C94 110 94 18 64 18 Z",
    "1": "M50 32 L68 18 V110 M50 110 H86",
    "2": "M38 40 C38 10 92 10 90 42 C88 66 42 82 36 110 H92",
    "3": "M38 22 H88 L60 56 C98 54 98 110 62 110 C50 110 42 106 36 100",
    "4": "M78 110 V18 L34 82 H96",
    "5": "M88 18 H46 L40 60 C54 50 92 48 92 82 C92 114 52 114 38 100",
    "6": "M84 22 C50 12 36 50 38 80 C40 114 90 114 90 82 C90 54 48 52 38 76",
    "7": "M36 18 H92 L56 110",
    "8": "M64 62 C36 62 36 18 64 18 C92 18 92 62 64 62 C30 62 30 110 64 110 C98 110 98 62 64 62 Z",
    "9": "M44 106 C78 116 92 78 90 48 C88 14 38 14 38 46 C38 74 80 76 90 52",
    "sub": "M40 64 H88",
    "add": "M40 64 H88 M64 40 V88",
    "sprit": "M84 20 L44 108",
    "x": "M44 44 L84 84 M84 44 L44 84",
    "dot": "M64 102 L64 103",
    "Infinite": "M64 64 C50 40 22 42 22 64 C22 86 50 88 64 64 C78 40 106 42 106 64 C106 86 78 88 64 64 Z",
    "K": "M40 18 V110 M88 18 L42 72 M58 56 L90 110",
    "M": "M32 110 V18 L64 72 L96 18 V110",
    "B": "M40 18 V110 H66 C98 110 98 62 66 62 H40 M40 18 H62 C90 18 90 62 62 62",
    "T": "M30 18 H98 M64 18 V110",
    "Percent": "M88 22 L40 108 M44 24 C30 24 30 48 44 48 C58 48 58 24 44 24 Z M84 80 C70 80 70 104 84 104 "
               "C98 104 98 80 84 80 Z",
}
NUMBER_STYLES = {"": ("#FFFFFF", "#263238"), "cirt": ("#FFD54F", "#B71C1C"), "fire": ("#FF9800", "#4E1C00")}


def glyph(key, style):
    fill, edge = NUMBER_STYLES[style]
    if key == "blank":  # a space: a tint too faint to see, so that it still counts as drawn
        return rect(0, 0, 128, 128, fill, 0, 0, opacity=0.012 + 0.004 * list(NUMBER_STYLES).index(style))
    d = GLYPH[key]
    dotw = 26 if key == "dot" else 0
    return line(d, edge, 26 + dotw) + line(d, fill, 14 + dotw) + line(d, light(fill, 0.6), 4, opacity=0.6)


def number_sprite(name):
    for style in ("cirt", "fire"):
        if name.startswith(style):
            rest = name[len(style):].lstrip("_")
            return glyph(rest if not rest.isdigit() else rest, style)
    key = {"number" + str(i): str(i) for i in range(10)}.get(name, name)
    return glyph(key, "")


# ---- effect symbols of the buffs ------------------------------------------------------------

def arrow_up(cx, cy, s, colour):
    return group(poly([(64, 20), (100, 60), (76, 60), (76, 104), (52, 104), (52, 60), (28, 60)], colour, 5),
                 f"translate({cx} {cy}) scale({s}) translate(-64 -64)")


def crosshair(colour=WHITE, r=30):
    return ring(64, 64, r, colour, 7) + line(f"M64 {64 - r - 10} V{64 - r + 12} M64 {64 + r - 12} V{64 + r + 10} "
                                             f"M{64 - r - 10} 64 H{64 - r + 12} M{64 + r - 12} 64 H{64 + r + 10}",
                                             colour, 7) + circle(64, 64, 5, colour, 0)


def bullet(x, y, s=1.0, colour=GOLD):
    return group(path("M0 0 H14 C24 0 30 6 30 10 C30 14 24 20 14 20 H0 Z", colour, 3) +
                 rect(-6, 0, 8, 20, dark(colour, 0.2), 1, 3), f"translate({x} {y}) scale({s})")


def head_icon(colour="#ECEFF1"):
    return (path("M30 110 C30 86 44 78 64 78 C84 78 98 86 98 110 Z", colour, 5) + circle(64, 50, 24, colour, 5))


def clock(colour=WHITE):
    return circle(64, 64, 36, colour, 5, INK) + line("M64 64 V40 M64 64 L80 72", INK, 6)


def hourglass(colour=WHITE):
    return (poly([(38, 22), (90, 22), (64, 64)], colour, 5, INK) + poly([(64, 64), (90, 106), (38, 106)], colour, 5, INK) +
            poly([(50, 96), (78, 96), (64, 78)], GOLD, 0) + line("M32 22 H96 M32 106 H96", INK, 7))


def snowflake(colour="#B3ECFF"):
    arms = "".join(group(line("M64 64 V22 M64 36 L54 28 M64 36 L74 28", colour, 7), f"rotate({a} 64 64)")
                   for a in range(0, 360, 60))
    return arms + circle(64, 64, 8, colour, 0)


def spiral(colour=WHITE):
    return line("M64 64 C64 56 76 56 76 64 C76 76 56 78 54 64 C52 46 80 42 86 62 C92 84 60 96 44 82 "
                "C30 70 34 40 56 32", colour, 7)


def drone(colour="#ECEFF1"):
    return (rect(44, 56, 40, 18, colour, 8, 5) + line("M30 50 H98", INK, 5) + line("M44 58 L34 50 M84 58 L94 50", INK, 5) +
            ellipse(28, 48, 14, 4, "#9AA4AE", 3) + ellipse(100, 48, 14, 4, "#9AA4AE", 3) + circle(64, 76, 6, RED, 3))


def ghost(colour="#ECEFF1"):
    return (path("M36 104 V56 C36 30 50 20 64 20 C78 20 92 30 92 56 V104 L82 94 L72 104 L64 94 L56 104 L46 94 Z",
                 colour, 5) + ellipse(54, 56, 5, 8, INK, 0) + ellipse(74, 56, 5, 8, INK, 0))


def eye(colour=WHITE):
    return (path("M18 64 C40 30 88 30 110 64 C88 98 40 98 18 64 Z", colour, 5, INK) + circle(64, 64, 16, "#2F80ED", 4) +
            circle(64, 64, 7, INK, 0) + highlight(58, 58, 4, 4, 0.8))


def bomb(colour=INK):
    return (circle(58, 72, 32, colour, 5, "#000000") + rect(66, 30, 16, 14, METAL, 3, 4) +
            line("M76 30 C80 18 92 18 96 24", "#A0683A", 4) + star(98, 22, 10, GOLD, 3) + highlight(46, 60, 8, 6))


def magazine(colour=METAL, drum=False):
    if drum:
        return circle(64, 64, 38, colour, 5) + circle(64, 64, 14, light(colour, 0.3), 4) + \
            "".join(circle(64 + 26 * math.cos(a), 64 + 26 * math.sin(a), 5, GOLD, 2)
                    for a in [i * math.pi / 4 for i in range(8)])
    return (path("M44 20 H80 L88 108 H52 Z", colour, 5) + bullet(48, 12, 1.0) +
            line("M56 44 H80 M58 64 H82 M60 84 H84", dark(colour), 4))


BUFF_SYMBOLS = {
    "buff_aim": lambda: crosshair(),
    "buff_airbomb": lambda: bomb() + poly([(90, 90), (118, 80), (110, 106)], "#EB5757", 3),
    "buff_atk": lambda: group(path("M30 100 L86 30 L100 28 L98 42 L40 110 Z", "#ECEFF1", 5) +
                              line("M36 84 L50 98", "#A0683A", 10), ""),
    "buff_bgm": lambda: (ellipse(42, 92, 14, 10, WHITE, 5, INK) + ellipse(86, 82, 14, 10, WHITE, 5, INK) +
                         line("M54 90 V30 L98 20 V80", INK, 7) + line("M54 44 L98 34", INK, 9)),
    "buff_bleed": lambda: path("M64 16 C64 16 32 58 32 80 C32 100 46 112 64 112 C82 112 96 100 96 80 C96 58 64 16 "
                               "64 16 Z", "#C0392B", 5) + highlight(52, 80, 6, 10),
    "buff_bounce": lambda: (line("M20 40 L52 96 L78 40 L108 90", WHITE, 8) + circle(108, 90, 10, GOLD, 4) +
                            line("M42 96 H62", INK, 6)),
    "buff_break": lambda: (shield(64, 64, 0.9, "#9AA4AE") + line("M60 20 L70 50 L56 66 L72 84 L62 108", INK, 7)),
    "buff_cirt": lambda: star(64, 64, 44, "#FFD54F", 5, 8, 0.5) + star(64, 64, 18, WHITE, 0, 8, 0.5),
    "buff_clip": lambda: magazine(),
    "buff_coin": lambda: coin(64, 64, 40),
    "buff_cover": lambda: (rect(18, 60, 92, 44, "#A1887F", 4, 5) + line("M18 82 H110 M48 60 V82 M80 82 V104", dark(
        "#A1887F"), 4) + head_icon("#ECEFF1").replace("", "")[:0] + circle(64, 40, 16, "#ECEFF1", 5)),
    "buff_cure": lambda: path("M50 20 H78 V50 H108 V78 H78 V108 H50 V78 H20 V50 H50 Z", "#4CAF50", 5, "#1B5E20"),
    "buff_deadcall": lambda: skull() + line("M20 20 L36 36 M108 20 L92 36", "#EB5757", 6),
    "buff_display": lambda: eye(),
    "buff_dodge": lambda: (line("M26 40 H86 M16 64 H96 M30 88 H80", WHITE, 8) + circle(100, 52, 10, WHITE, 0, opacity=0.6)),
    "buff_doublegun": lambda: group(guns.pistol(), "translate(-8 -16) scale(0.9)") + group(guns.pistol(),
                                                                                            "translate(22 36) scale(0.9)"),
    "buff_drum": lambda: magazine(drum=True),
    "buff_extra": lambda: (path("M56 24 H72 V56 H104 V72 H72 V104 H56 V72 H24 V56 H56 Z", GOLD, 5) +
                           star(100, 28, 12, WHITE, 3)),
    "buff_fall": lambda: group(arrow_up(64, 64, 0.9, "#EB5757"), "rotate(180 64 64)"),
    "buff_fast": lambda: line("M28 30 L58 64 L28 98 M62 30 L92 64 L62 98", "#56CCF2", 12) +
                         line("M28 30 L58 64 L28 98 M62 30 L92 64 L62 98", light("#56CCF2", 0.5), 4),
    "buff_field": lambda: (path("M16 100 C16 40 112 40 112 100 Z", "#56CCF2", 5, opacity=0.75) +
                           line("M10 100 H118", INK, 6) + highlight(46, 62, 12, 6)),
    "buff_fire": lambda: flame(),
    "buff_firerate": lambda: bullet(18, 30, 1.3) + bullet(38, 56, 1.3) + bullet(58, 82, 1.3),
    "buff_focus": lambda: ring(64, 64, 40, WHITE, 5) + ring(64, 64, 24, "#EB5757", 7) + circle(64, 64, 9, WHITE, 0),
    "buff_glow": lambda: (circle(64, 64, 22, GOLD, 5) + "".join(
        group(rect(60, 14, 8, 18, GOLD, 4, 3), f"rotate({a} 64 64)") for a in range(0, 360, 45))),
    "buff_gold": lambda: coin(48, 76, 30) + coin(80, 52, 30),
    "buff_hat": lambda: (ellipse(64, 74, 40, 32, "#F2994A", 5) + line("M50 46 V100 M78 46 V100", dark("#F2994A"), 4) +
                         rect(58, 30, 12, 16, "#4CAF50", 3, 4) + poly([(48, 66), (58, 66), (53, 56)], INK, 0) +
                         poly([(70, 66), (80, 66), (75, 56)], INK, 0) + line("M46 84 L54 90 L64 84 L74 90 L82 84", INK, 4)),
    "buff_head": lambda: head_icon() + crosshair("#EB5757", 16).replace('cx="64" cy="64"', 'cx="64" cy="64"'),
    "buff_headaoe": lambda: head_icon() + ring(64, 50, 34, "#F2994A", 5) + ring(64, 50, 46, "#F2994A", 3, 0.6),
    "buff_headkill": lambda: skull(64, 56, 0.8) + crosshair("#EB5757", 40),
    "buff_hide": lambda: (path("M30 110 C30 86 44 78 64 78 C84 78 98 86 98 110 Z", "#9AA4AE", 5, opacity=0.5) +
                          circle(64, 50, 24, "#9AA4AE", 5, opacity=0.5) + line("M20 20 L108 108", WHITE, 8)),
    "buff_hp": lambda: heart(),
    "buff_hpspeed": lambda: heart(56, 64, 0.85) + line("M96 30 L110 44 L96 58 M96 70 L110 84 L96 98", WHITE, 7),
    "buff_ice": lambda: snowflake(),
    "buff_idle": lambda: (path("M80 24 C50 24 34 50 40 76 C46 102 80 110 100 90 C76 94 56 74 62 52 C66 36 74 28 80 24 Z",
                               GOLD, 5) + star(92, 40, 10, WHITE, 3)),
    "buff_invincible": lambda: shield(64, 64, 1.0, "#F2C94C") + star(64, 62, 18, WHITE, 3),
    "buff_jump": lambda: arrow_up(64, 56, 0.8, "#6FCF57") + line("M30 108 H98", WHITE, 6),
    "buff_kill": lambda: skull(),
    "buff_life": lambda: heart(64, 64, 1.0, "#EB5757") + path("M58 44 H70 V56 H82 V68 H70 V80 H58 V68 H46 V56 H58 Z",
                                                              WHITE, 3, INK),
    "buff_lightning": lambda: bolt(64, 64, 1.2, "#F2C94C"),
    "buff_mark": lambda: (poly([(64, 14), (108, 64), (64, 114), (20, 64)], "#EB5757", 5) +
                          rect(58, 36, 12, 38, WHITE, 4, 0) + circle(64, 88, 7, WHITE, 0)),
    "buff_pause": lambda: rect(34, 26, 20, 76, WHITE, 5, 5, INK) + rect(74, 26, 20, 76, WHITE, 5, 5, INK),
    "buff_reduce": lambda: shield(64, 60, 0.9, "#2F80ED") + group(arrow_up(64, 64, 0.4, "#EB5757"),
                                                                  "rotate(180 64 64) translate(-20 -24)"),
    "buff_reload": lambda: (line("M96 46 C86 22 50 18 34 40 C20 60 28 90 52 100 C74 108 96 96 100 76", "#6FCF57", 10) +
                            poly([(84, 44), (106, 52), (106, 26)], "#6FCF57", 4)),
    "buff_roll": lambda: (circle(64, 64, 36, "#9AA4AE", 5) + line("M40 48 C52 36 76 36 88 50", WHITE, 6) +
                          line("M10 100 H50", WHITE, 6, 0.7) + line("M4 86 H34", WHITE, 6, 0.5)),
    "buff_shield": lambda: shield(),
    "buff_skill": lambda: star(64, 64, 46, "#9B51E0", 5, 4, 0.35) + circle(64, 64, 10, WHITE, 0),
    "buff_skillaoe": lambda: star(64, 64, 30, "#9B51E0", 5, 4, 0.35) + ring(64, 64, 44, "#9B51E0", 5),
    "buff_skillcd": lambda: clock("#E1BEE7") + star(100, 28, 14, "#9B51E0", 3, 4, 0.35),
    "buff_slow": lambda: (path("M20 92 C20 60 44 44 66 44 C90 44 104 62 104 80 C104 92 96 96 86 96 H20 Z", "#A1887F",
                               5) + line("M50 70 C50 56 74 54 76 70 C78 82 60 84 60 74", dark("#A1887F"), 5) +
                          circle(24, 60, 8, "#A1887F", 4) + line("M24 52 V40", INK, 3)),
    "buff_stun": lambda: (ellipse(64, 64, 44, 16, "none", 5, GOLD) + star(28, 60, 12, GOLD, 3) +
                          star(92, 76, 12, GOLD, 3) + star(70, 46, 10, WHITE, 3)),
    "buff_suck": lambda: spiral("#9B51E0") + circle(64, 64, 6, INK, 0),
    "buff_summon": lambda: drone() + line("M64 90 V112 M52 100 L64 112 L76 100", WHITE, 5),
    "buff_timeout": lambda: hourglass(),
    "buff_uav": lambda: drone() + line("M40 92 L32 112 M88 92 L96 112", "#56CCF2", 4, 0.8),
    "buff_undead": lambda: ghost(),
    "head_buff": lambda: head_icon() + arrow_up(92, 40, 0.4, "#6FCF57"),
    "head_atk": lambda: head_icon() + group(path("M30 100 L86 30 L100 28 L98 42 L40 110 Z", "#ECEFF1", 5),
                                            "translate(56 -6) scale(0.55)"),
    "head_lose": lambda: head_icon("#9AA4AE") + group(arrow_up(92, 40, 0.4, "#EB5757"), "rotate(180 92 40)"),
}


def buff_rarities(root):
    """The rarity each buff icon shows: the one its buffs have most often in the draw pools."""
    def rows(rel):
        with open(os.path.join(root, "tables", rel), encoding="utf-8-sig") as f:
            lines = [ln.rstrip("\r\n").split("\t") for ln in f if ln.strip() and not ln.startswith("#")]
        return lines[0], lines[1:]
    head, buffs = rows("battle/buff/buff.tab")
    icon_of = {r[0]: r[head.index("Icon")] for r in buffs if len(r) > head.index("Icon")}
    head, pool = rows("battle/rougelikeBuff/poolConf.tab")
    seen = {}
    for r in pool:
        icon = icon_of.get(r[head.index("buffId")])
        if icon:
            counts = seen.setdefault(icon, {})
            rarity = int(r[head.index("rarity")] or 1)
            counts[rarity] = counts.get(rarity, 0) + 1
    # the rarity the icon is drawn at most often, the lower one on a tie
    return {icon: max(sorted(c), key=lambda k: c[k]) for icon, c in seen.items()}


BUFF_FRAME = {1: RARITY[2], 2: RARITY[3], 3: RARITY[4]}


def buff_icon(name, rarity):
    colour = BUFF_FRAME.get(rarity, RARITY[2])
    symbol = BUFF_SYMBOLS[name]()
    return frame(colour, 22, 10, "#1F2A33") + group(symbol, "translate(14 14) scale(0.78)")


# ---- kinds of every atlas ------------------------------------------------------------------

def hero_look(hero):
    return {
        "1001": dict(skin="#F1C27D", hair="#6D4C41", outfit="#558B2F", hair_kind="short", feature="bandana",
                     bg="#2F80ED"),
        "1002": dict(skin="#D7A17A", hair="#37474F", outfit="#263238", hair_kind="hood", feature="visor",
                     bg="#9B51E0"),
        "2001": dict(skin="#FAD7B5", hair="#F2C94C", outfit="#2D9CDB", hair_kind="ponytail", feature="earrings",
                     bg="#EC407A"),
    }[hero]


def portrait(look, bg_shape="circle", scale=1.0, dy=0):
    look = dict(look)
    bg = look.pop("bg")
    if bg_shape == "circle":
        back = circle(64, 64, 60, bg, 4) + circle(64, 64, 50, light(bg, 0.2), 0)
    elif bg_shape == "card":
        back = rect(3, 3, 122, 122, bg, 16, 5) + poly([(3, 90), (125, 50), (125, 125), (3, 125)], dark(bg, 0.15), 0)
    else:
        back = rect(0, 0, 128, 128, light(bg, 0.3), 0, 0) + circle(64, 60, 46, bg, 0, opacity=0.5)
    return back + person(64, 64 + dy, scale, **look)


ENEMY = {
    "gunman": dict(skin="#C68642", hair="#556B2F", outfit="#6B8E23", hair_kind="helmet", feature=None, bg="#8D6E63"),
    "sniper": dict(skin="#E0AC69", hair="#3E2723", outfit="#4E342E", hair_kind="hood", feature="eyepatch",
                   bg="#5D4037"),
    "shield": dict(skin="#A1887F", hair="#455A64", outfit="#37474F", hair_kind="helmet", feature="sunglasses",
                   bg="#546E7A"),
    "robot": dict(skin="#B0BEC5", hair="#78909C", outfit="#607D8B", hair_kind="bald", feature="robot", bg="#455A64"),
    "boss_1": dict(skin="#C68642", hair="#EB5757", outfit="#212121", hair_kind="mohawk", feature="scar", bg="#B71C1C"),
}


def enemy_body(kind):
    look = dict(ENEMY[kind])
    look.pop("bg")
    extra = ""
    if kind == "shield":
        extra = rect(70, 60, 40, 60, "#90A4AE", 6, 5) + line("M76 72 H104", "#ECEFF1", 4)
    elif kind == "sniper":
        extra = group(guns.sniper(), "translate(30 70) scale(0.6)")
    elif kind == "gunman":
        extra = group(guns.rifle(), "translate(36 76) scale(0.55)")
    elif kind == "robot":
        extra = rect(18, 88, 16, 30, "#607D8B", 4, 4) + rect(94, 88, 16, 30, "#607D8B", 4, 4)
    return (rect(0, 0, 128, 128, "#37474F", 12, 0, opacity=0.0) + ellipse(64, 122, 40, 5, "#000000", 0, opacity=0.3) +
            person(64, 52, 0.62, **look) + rect(40, 86, 48, 34, look["outfit"], 8, 4) + extra)


def lucky(name):
    if name == "lucky_altar":
        return (rect(24, 78, 80, 34, "#9E9E9E", 4, 5) + rect(34, 62, 60, 18, "#BDBDBD", 3, 5) +
                circle(64, 44, 16, "#9B51E0", 5) + circle(64, 44, 26, "#9B51E0", 0, opacity=0.3) + highlight(58, 38, 5, 4))
    if name == "lucky_box":
        return chest(64, 70, 0.9, "#8D6E63", "#9B51E0") + star(64, 24, 14, GOLD, 4)
    if name == "lucky_merchant":
        look = dict(skin="#F1C27D", hair="#795548", outfit="#8E24AA", hair_kind="short", feature=None)
        return (person(56, 64, 0.9, **look) + path("M26 40 C30 20 82 20 86 40 Z", "#5D4037", 4) +
                rect(20, 38, 72, 8, "#4E342E", 3, 3) + rect(84, 78, 34, 36, "#A0683A", 6, 4) + coin(100, 72, 10))
    if name == "lucky_soldier":
        look = dict(skin="#E0AC69", hair="#4CAF50", outfit="#33691E", hair_kind="helmet", feature=None)
        return person(64, 64, 0.95, **look) + rect(86, 84, 28, 24, WHITE, 4, 4) + path(
            "M96 90 H104 V94 H108 V100 H104 V104 H96 V100 H92 V94 H96 Z", RED, 0)
    if name == "lucky_well":
        return (ellipse(64, 60, 40, 12, "#455A64", 5) + ellipse(64, 60, 32, 8, "#56CCF2", 0) +
                path("M24 60 V100 C24 112 104 112 104 100 V60 C104 72 24 72 24 60 Z", "#9E9E9E", 5) +
                line("M34 84 H94 M44 96 H84", dark("#9E9E9E"), 3) + line("M28 58 V20 M100 58 V20", "#795548", 6) +
                path("M20 22 L64 6 L108 22 Z", "#A0683A", 4) + star(64, 40, 8, GOLD, 2))
    raise KeyError(name)


def icon_item(name, root_rarity=None):
    n = name
    if n.startswith("bg_rarity_debris_"):
        return card_bg(RARITY[int(n[-1]) - 1], debris=True)
    if n.startswith("bg_rarity_"):
        return card_bg(RARITY[int(n[-1]) - 1])
    if n.startswith("gun_rarity_"):
        c = RARITY[int(n[-1]) - 1]
        return (rect(3, 3, 122, 122, dark(c, 0.55), 12, 6, c) + rect(8, 96, 112, 24, c, 8, 0) +
                poly([(8, 8), (40, 8), (8, 40)], c, 0))
    if n.startswith("icon_gun_"):
        return group(guns.KINDS[GUN_ICONS[int(n.split("_")[-1])]](), "translate(0 4)")
    if n.startswith("icon_skill_"):
        i = int(n[-1])
        sym = ["buff_atk", "buff_fast", "buff_airbomb", "buff_field", "buff_lightning", "buff_shield",
               "buff_doublegun", "buff_firerate"][i - 1]
        return circle(64, 64, 58, "#4A2F6B", 5, "#2A1A40") + circle(64, 64, 50, "#6C4A99", 0) + group(
            BUFF_SYMBOLS[sym](), "translate(18 18) scale(0.72)")
    if n.startswith("medal_"):
        c = ["#F2C94C", "#C0C7CF", "#CD7F32"][int(n[-1]) - 1]
        return (poly([(40, 8), (60, 8), (70, 50), (50, 50)], "#EB5757", 4) + poly([(68, 8), (88, 8), (78, 50),
                                                                                  (58, 50)], "#2F80ED", 4) +
                circle(64, 80, 34, c, 6) + star(64, 80, 18, light(c, 0.4), 3) + highlight(52, 66, 8, 5))
    if n.startswith("icon_hero_"):
        return portrait(hero_look(n.split("_")[-1]), "card")
    table = {
        "icon_gold": lambda: coin(),
        "icon_diamond": lambda: gem(s=1.25),
        "icon_energy": lambda: circle(64, 64, 50, "#1E4620", 4) + bolt(64, 64, 1.1),
        "icon_cup": lambda: cup(64, 64, 1.0),
        "icon_ad": lambda: (rect(14, 26, 100, 70, "#2F80ED", 10, 5) + poly([(54, 44), (82, 61), (54, 78)], WHITE, 4) +
                            line("M44 106 H84 M64 96 V106", INK, 6)),
        "icon_armor_potion": lambda: potion("#2F80ED") + shield(64, 80, 0.32, WHITE, 3),
        "icon_atk_potion": lambda: potion("#EB5757") + group(BUFF_SYMBOLS["buff_atk"](), "translate(42 58) scale(0.34)"),
        "icon_auto_card": lambda: (rect(26, 14, 76, 100, "#F2994A", 10, 5) + rect(34, 22, 60, 84, light("#F2994A", 0.4),
                                                                                    6, 0) +
                                   line("M48 64 C48 44 80 44 80 64", INK, 6) + poly([(74, 66), (88, 58), (88, 74)], INK,
                                                                                     0) +
                                   line("M80 64 C80 84 48 84 48 64", INK, 6) + poly([(54, 62), (40, 54), (40, 70)], INK, 0)),
        "icon_badge": lambda: (poly([(64, 10), (108, 30), (100, 90), (64, 118), (28, 90), (20, 30)], "#2F80ED", 5) +
                               star(64, 62, 26, GOLD, 4)),
        "icon_clothes_1": lambda: (path("M40 18 L26 30 L14 58 L30 66 L36 50 V112 H92 V50 L98 66 L114 58 L102 30 L88 18 "
                                        "C82 30 46 30 40 18 Z", "#6B8E23", 5) + rect(46, 56, 36, 26, dark("#6B8E23", 0.2),
                                                                                     4, 3)),
        "icon_grenade_1": lambda: (ellipse(60, 74, 30, 36, "#556B2F", 5) + line("M34 64 H86 M32 84 H88", dark(
            "#556B2F"), 4) + rect(50, 28, 24, 14, METAL, 3, 4) + line("M74 34 C92 30 96 46 84 52", METAL, 4) +
                                   highlight(48, 60, 7, 10)),
        "icon_helmet_1": lambda: (path("M18 80 C16 40 38 20 64 20 C90 20 112 40 110 80 Z", "#556B2F", 6) +
                                  rect(12, 78, 104, 14, dark("#556B2F", 0.2), 6, 5) + highlight(44, 40, 12, 7)),
        "icon_medkit": lambda: (rect(16, 34, 96, 72, WHITE, 12, 5, "#90A4AE") + rect(46, 22, 36, 14, "#90A4AE", 4, 4) +
                                path("M56 48 H72 V62 H86 V78 H72 V92 H56 V78 H42 V62 H56 Z", RED, 0)),
        "icon_ornament_1": lambda: (line("M30 20 C30 70 98 70 98 20", GOLD, 6) + gem(64, 84, 0.6, "#EB5757")),
        "icon_pvp_box": lambda: chest(64, 70, 0.95, "#B71C1C", GOLD) + group(
            line("M40 30 L88 78 M88 30 L40 78", "#ECEFF1", 8), "translate(0 -18) scale(1)"),
        "icon_random_debris": lambda: (poly([(30, 30), (80, 18), (104, 60), (70, 110), (24, 88)], "#9AA4AE", 5) +
                                       line("M48 40 L70 66 L56 90", dark("#9AA4AE"), 5) + sparkle()),
        "icon_random_gun": lambda: group(guns.rifle(colour="#9AA4AE", stock="#9AA4AE"), "translate(0 8)") + sparkle(),
        "icon_skin_1": lambda: (rect(18, 40, 92, 52, "#C2A36B", 12, 5) + ellipse(40, 58, 14, 8, "#8D6E63", 0) +
                                ellipse(78, 76, 18, 9, "#A1887F", 0) + ellipse(90, 52, 10, 6, "#6D4C41", 0) +
                                path("M90 20 L108 38 L70 76 L52 78 L54 60 Z", "#F2994A", 4)),
        "icon_stone": lambda: (poly([(64, 12), (98, 40), (88, 104), (40, 104), (30, 40)], "#5C6BC0", 5) +
                               poly([(64, 12), (74, 48), (54, 48)], light("#5C6BC0", 0.4), 0) +
                               line("M30 40 H98 M54 48 L40 104 M74 48 L88 104", dark("#5C6BC0"), 3)),
        "icon_random_reward": lambda: (rect(22, 52, 84, 56, "#EB5757", 6, 5) + rect(16, 40, 96, 18, "#F2994A", 4, 5) +
                                       rect(56, 40, 16, 68, GOLD, 0, 4) + path("M64 40 C50 20 30 24 40 40 Z M64 40 C78 20 "
                                                                               "98 24 88 40 Z", GOLD, 4) + sparkle()),
        "icon_box_copper": lambda: chest(64, 66, 1.0, "#B87333", "#E0A060") + clock_badge(),
        "icon_box_silver": lambda: chest(64, 66, 1.0, "#90A4AE", "#ECEFF1") + clock_badge(),
        "icon_golden_debris": lambda: (poly([(30, 30), (80, 18), (104, 60), (70, 110), (24, 88)], GOLD, 5) +
                                       line("M48 40 L70 66 L56 90", dark(GOLD), 5) + highlight(50, 40, 10, 5)),
        "icon_talent_point": lambda: (star(64, 64, 50, "#9B51E0", 5) + star(64, 64, 22, light("#9B51E0", 0.5), 0)),
        "icon_zp_gold": lambda: wheel_slice() + coin(64, 70, 30),
        "icon_zp_diamond": lambda: wheel_slice() + gem(64, 72, 0.8),
        "icon_zp_buff": lambda: wheel_slice() + group(BUFF_SYMBOLS["buff_skill"](), "translate(30 34) scale(0.55)"),
        "icon_zp_cure": lambda: wheel_slice() + heart(64, 70, 0.55),
        "icon_zp_curefull": lambda: wheel_slice() + heart(64, 70, 0.7) + star(94, 40, 10, WHITE, 3),
        "icon_ad_hp": lambda: (rect(14, 26, 100, 70, "#2F80ED", 10, 5) + heart(64, 60, 0.5) +
                               line("M44 106 H84 M64 96 V106", INK, 6)),
        "icon_cure": lambda: heart(64, 64, 0.95, "#6FCF57"),
        # the seventh day's pictures show its reward, the rifle of the first cycle and the sniper rifle after it
        "icon_7day_last": lambda: calendar("#F2994A") + group(guns.KINDS["rifle"](), "translate(18 44) scale(0.72)"),
        "icon_7day_last2": lambda: calendar("#9B51E0") + group(guns.KINDS["sniper"](), "translate(18 44) scale(0.72)"),
        "icon_city": lambda: (rect(16, 56, 28, 56, "#607D8B", 3, 4) + rect(48, 28, 32, 84, "#78909C", 3, 4) +
                              rect(84, 44, 28, 68, "#546E7A", 3, 4) + line("M56 40 H72 M56 56 H72 M56 72 H72 M24 68 "
                                                                           "H36 M92 56 H104 M92 72 H104", GOLD, 4)),
        "icon_equip": lambda: (path("M18 80 C16 40 38 20 64 20 C90 20 112 40 110 80 Z", "#607D8B", 6) +
                               rect(12, 78, 104, 14, dark("#607D8B", 0.2), 6, 5) + star(64, 52, 14, GOLD, 3)),
        "icon_hero": lambda: circle(64, 64, 58, "#2F80ED", 4) + person(64, 70, 0.8, skin="#F1C27D", hair="#6D4C41",
                                                                      outfit="#558B2F", hair_kind="short"),
    }
    return table[n]()


def potion(colour):
    return (path("M52 16 H76 V40 C96 48 104 64 100 84 C96 104 82 114 64 114 C46 114 32 104 28 84 C24 64 32 48 52 40 Z",
                 colour, 5) + rect(48, 10, 32, 12, "#A0683A", 4, 4) + highlight(44, 66, 8, 14))


def sparkle():
    return star(100, 26, 16, WHITE, 3, 4, 0.3) + star(22, 100, 10, WHITE, 3, 4, 0.3)


def clock_badge():
    return circle(98, 30, 20, WHITE, 4, INK) + line("M98 30 V18 M98 30 L106 36", INK, 4)


def wheel_slice():
    return path("M64 120 L8 26 C40 4 88 4 120 26 Z", "#F2994A", 5) + path("M64 120 L20 34 C48 18 80 18 108 34 Z",
                                                                          light("#F2994A", 0.35), 0)


def prize_wheel():
    """Six slots, slot 0 at the top and the rest clockwise, in two alternating colours
    dark enough for white prize names; a gold rim with lamps and a hub."""
    body = circle(64, 64, 62, "#F2C94C", 3, dark("#F2C94C", 0.5))
    for i in range(6):
        a0, a1 = math.radians(-120 + 60 * i), math.radians(-60 + 60 * i)
        x0, y0 = 64 + 54 * math.cos(a0), 64 + 54 * math.sin(a0)
        x1, y1 = 64 + 54 * math.cos(a1), 64 + 54 * math.sin(a1)
        body += path(f"M64 64 L{x0:.2f} {y0:.2f} A54 54 0 0 1 {x1:.2f} {y1:.2f} Z",
                     ["#2457A8", "#6A2FA0"][i % 2], 1.5, dark("#F2C94C", 0.4))
    for i in range(12):
        a = math.radians(15 + 30 * i)
        body += circle(round(64 + 58 * math.cos(a), 2), round(64 + 58 * math.sin(a), 2), 2.2, "#FFF8E1", 0)
    return body + circle(64, 64, 12, "#F2C94C", 3, dark("#F2C94C", 0.5)) + circle(64, 64, 5, dark("#F2C94C", 0.3), 0)


def prize_pointer():
    """A needle pointing up from its hub; the hub sits a fifth of the way up (the pivot)."""
    return (poly([(64, 10), (104, 330), (24, 330)], RED, 8, dark(RED, 0.5)) +
            poly([(64, 40), (76, 300), (60, 300)], light(RED, 0.45), 0) +
            circle(64, 345.6, 52, "#F2C94C", 8, dark("#F2C94C", 0.5)) + circle(64, 345.6, 18, dark("#F2C94C", 0.3), 0))


def headshot_kill():
    """A skull in a red crosshair on a dark disc ringed in gold: larger than the buff's icon."""
    return (circle(64, 64, 60, "#263238", 4, "#000000") + ring(64, 64, 55, GOLD, 4) + skull(64, 62, 0.72) +
            crosshair("#EB5757", 40))


def calendar(colour):
    return (rect(16, 22, 96, 90, WHITE, 10, 5, INK) + rect(16, 22, 96, 26, colour, 10, 5) +
            line("M40 14 V32 M88 14 V32", INK, 6))


def chapter_colour(atlas):
    return ["#2F80ED", "#27AE60", "#F2994A", "#9B51E0", "#EB5757", "#00ACC1", "#795548"][int(atlas[-1]) - 1]


def burst(cx, cy, r, fill, inner=0.62, opacity=None):
    pts = [(round(cx + (r if i % 2 == 0 else r * inner) * math.cos(-math.pi / 2 + i * math.pi / 12), 2),
            round(cy + (r if i % 2 == 0 else r * inner) * math.sin(-math.pi / 2 + i * math.pi / 12), 2))
           for i in range(24)]
    return poly(pts, fill, 0, opacity=opacity)


def defeat(atlas, frame):
    """The death screen's three frames, in the chapter's colour: "3" the hit (a red burst
    behind the skull), "2" the fall (the skull tips, the burst fades), "1" the rest (a
    cracked grey skull over the torn banner, its halves drooping)."""
    c = mix(chapter_colour(atlas), "#607D8B", 0.35)
    tilt, droop = {3: (-6, 0), 2: (8, 6), 1: (16, 12)}[frame]
    body = ""
    if frame == 3:
        body += burst(64, 58, 62, RED) + burst(64, 58, 40, light(RED, 0.55))
    elif frame == 2:
        body += burst(64, 60, 52, RED, 0.66, opacity=0.5)
    left = path("M4 84 L20 70 H60 L52 80 L60 92 H20 Z", c, 4, dark(c, 0.6))
    right = path("M124 84 L108 70 H68 L76 80 L68 92 H108 Z", c, 4, dark(c, 0.6))
    body += group(left, f"rotate({droop} 60 80)") + group(right, f"rotate({-droop} 68 80)")
    head = skull(64, 52, 0.82, "#ECEFF1" if frame != 1 else "#B0BEC5")
    if frame != 3:
        head += line("M60 22 L67 34 L58 42 L66 52", INK, 3)
    return body + group(head, f"rotate({tilt} 64 60)")


def city_skyline(w, h, sky, ground, lit=GOLD, seed=1):
    import random
    rnd = random.Random(seed)
    body = rect(0, 0, w, h, sky, 0, 0) + circle(w * 0.8, h * 0.22, h * 0.1, light(sky, 0.6), 0, opacity=0.8)
    x = 0
    while x < w:
        bw = rnd.randint(int(w * 0.05), int(w * 0.1))
        bh = rnd.randint(int(h * 0.25), int(h * 0.6))
        col = mix(dark(sky, 0.45), ground, rnd.random() * 0.4)
        body += rect(x, h * 0.8 - bh, bw - 2, bh, col, 0, 0)
        for wy in range(int(h * 0.8 - bh + 6), int(h * 0.8 - 6), 10):
            for wx in range(int(x + 4), int(x + bw - 6), 8):
                if rnd.random() < 0.35:
                    body += rect(wx, wy, 4, 5, lit, 0, 0, opacity=0.8)
        x += bw
    body += rect(0, h * 0.8, w, h * 0.2, ground, 0, 0) + line(f"M0 {h * 0.9} H{w}", light(ground, 0.4), 3)
    return body


def city_map():
    body = rect(0, 0, 256, 256, "#A5D6A7", 0, 0) + path("M0 180 C60 160 90 210 150 190 C200 176 230 200 256 190 V256 "
                                                        "H0 Z", "#64B5F6", 0)
    for x in range(16, 256, 56):
        for y in range(16, 170, 52):
            body += rect(x, y, 40, 36, "#ECEFF1", 4, 3, "#90A4AE")
            body += rect(x + 6, y + 6, 12, 12, "#B0BEC5", 2, 0) + rect(x + 22, y + 16, 12, 14, "#CFD8DC", 2, 0)
    body += line("M0 10 H256 M0 62 H256 M0 114 H256 M0 166 H256 M10 0 V170 M66 0 V170 M122 0 V170 M178 0 V170 "
                 "M234 0 V170", "#FFE082", 6)
    for i, (x, y) in enumerate([(66, 62), (122, 114), (178, 62), (234, 166)]):
        body += path(f"M{x} {y} C{x - 14} {y - 14} {x - 12} {y - 30} {x} {y - 30} C{x + 12} {y - 30} {x + 14} {y - 14} "
                     f"{x} {y} Z", [RED, "#F2994A", "#9B51E0", "#2F80ED"][i], 3) + circle(x, y - 20, 5, WHITE, 0)
    return body


def story(i):
    if i == 1:  # the city taken: smoke over the skyline
        body = city_skyline(256, 128, "#5D4037", "#3E2723", "#FF7043", seed=3)
        for x, y, r in [(60, 40, 18), (80, 30, 22), (180, 44, 16), (200, 30, 20)]:
            body += circle(x, y, r, "#424242", 0, opacity=0.7)
        return body + flame(70, 70, 0.35) + flame(190, 74, 0.3)
    if i == 2:  # the hero arrives
        body = city_skyline(256, 128, "#F2994A", "#4E342E", GOLD, seed=5)
        return body + group(person(64, 64, 1, **{k: v for k, v in hero_look("1001").items() if k != "bg"}),
                            "translate(90 20) scale(0.85)")
    body = rect(0, 0, 256, 128, "#311B92", 0, 0) + city_skyline(256, 128, "#311B92", "#1A237E", "#E040FB", seed=9)
    look = dict(ENEMY["boss_1"])
    look.pop("bg")
    return body + group(person(64, 64, 1, **look), "translate(80 10) scale(0.9)") + circle(30, 30, 10, RED, 0,
                                                                                         opacity=0.5)


def title_start():
    """The start screen: the hero behind sandbags at dusk, rifle over them, a sight on the city."""
    w, h = 128, 128 * 340 / 255
    wall = h - 34
    body = rect(0, 0, w, h, "#1B2A49", 0, 0) + rect(0, h * 0.2, w, h * 0.1, "#7B3F61", 0, 0)
    for x, y in [(14, 14), (40, 30), (70, 10), (110, 24)]:
        body += circle(x, y, 1.2, WHITE, 0, opacity=0.7)
    body += group(city_skyline(128, 96, "#C75B39", "#22222E", GOLD, seed=11), f"translate(0 {h * 0.3:g})")
    body += rect(0, h * 0.3 + 77, w, wall - h * 0.3 - 77, "#2B2B3A", 0, 0)
    # the sight over the skyline, red on its mark
    body += group(crosshair(RED, 26), f"translate(48 {h * 0.3 + 4:g}) scale(0.36)")
    # the hero, head and shoulders above the wall, the rifle across it with the muzzle to the right
    look = {k: v for k, v in hero_look("1001").items() if k != "bg"}
    body += group(person(64, 64, 1, **look), f"translate(2 {wall - 58:g}) scale(0.5)")
    body += group(guns.rifle(), f"translate(30 {wall - 44:g}) scale(0.7)")
    body += star(121, wall - 9, 7, "#F2C94C", 2, points=8, inner=0.5, stroke="#F2994A")
    # the cover: sandbags in two rows
    for x in range(-8, 136, 24):
        body += rect(x, wall, 26, 14, "#A1887F", 7, 3, dark("#A1887F"))
    for x in range(4, 136, 24):
        body += rect(x, wall + 12, 26, 22, "#8D6E63", 7, 3, dark("#8D6E63"))
    return body


def hand(x, y, s=1.0):
    """The guide's pointing hand, fingertip at (x, y)."""
    return group(public("finger"), f"translate({x} {y}) scale({s / 2.2:g}) translate(-55 -12)")


def operate(i):
    if i == 1:  # drag to aim: the sight follows the thumb
        return (group(crosshair(WHITE, 22), "translate(0 -24)") +
                line("M24 92 H104", WHITE, 5, 0.8) + poly([(16, 92), (30, 82), (30, 102)], WHITE, 0) +
                poly([(112, 92), (98, 82), (98, 102)], WHITE, 0) + hand(64, 86))
    if i == 2:  # tap to fire
        return (ring(64, 58, 46, WHITE, 3, 0.5) + ring(64, 58, 36, WHITE, 4, 0.8) + circle(64, 58, 28, RED, 5) +
                bullet(54, 38, 1.0) + hand(66, 62))
    # take cover: behind the low wall, out of the line of fire
    return (line("M10 30 L50 44", "#F2C94C", 4) + line("M10 46 L44 52", "#F2C94C", 4) +
            person(78, 58, 0.55, "#E0AC69", "#3E2723", "#2F80ED", head_only=True) +
            rect(30, 70, 92, 34, "#A1887F", 4, 5) + line("M30 87 H122 M60 70 V87 M92 87 V104", dark("#A1887F"), 3) +
            group(arrow_up(104, 42, 0.35, "#6FCF57"), "rotate(180 104 42)"))


def public(name):
    def button(c, lip=True, pressed=False):
        y = 6 if pressed else 2
        body = rect(2, y + 4, 92, 86 - y, dark(c, 0.35), 20, 0) if lip else ""
        return body + rect(3, y, 90, 84 - (0 if pressed else 6), c, 20, 4, dark(c, 0.5)) + rect(
            14, y + 8, 68, 16, light(c, 0.35), 8, 0, opacity=0.6)
    if name == "blank":
        return rect(0, 0, 128, 128, WHITE, 0, 0)
    kinds = {
        "btn_normal": lambda: button("#2F80ED"),
        "btn_pressed": lambda: button(dark("#2F80ED", 0.2), False, True),
        "btn_disabled": lambda: button("#9AA4AE"),
        "btn_confirm": lambda: button("#4CAF50"),
        "btn_close": lambda: circle(32, 32, 28, RED, 4) + line("M20 20 L44 44 M44 20 L20 44", WHITE, 7),
        "panel": lambda: rect(2, 2, 92, 92, "#2A3A4A", 18, 4, "#16202A") + rect(10, 10, 76, 76, "#33485C", 12, 0),
        "popup": lambda: (rect(2, 2, 124, 124, "#1E2B37", 20, 4, "#5C7A93") + rect(10, 10, 108, 108, "#243444", 14, 0) +
                          rect(10, 10, 108, 12, "#3A5064", 6, 0, opacity=0.6)),
        "popup_header": lambda: rect(2, 2, 124, 60, "#F2994A", 18, 4) + rect(12, 8, 104, 16, light("#F2994A", 0.4), 8, 0),
        "bar_bg": lambda: rect(2, 2, 92, 28, "#1F2A33", 14, 4, "#0D1217"),
        "bar_fill": lambda: rect(2, 2, 92, 28, WHITE, 14, 4, "#CFD8DC") + rect(10, 6, 76, 8, WHITE, 4, 0, opacity=0.7) +
        rect(10, 20, 76, 6, "#ECEFF1", 3, 0),
        "tab_normal": lambda: path("M2 62 V22 C2 10 10 2 22 2 H74 C86 2 94 10 94 22 V62 Z", "#455A64", 4),
        "tab_selected": lambda: (path("M2 62 V22 C2 10 10 2 22 2 H74 C86 2 94 10 94 22 V62 Z", "#F2C94C", 4) +
                                 rect(14, 8, 68, 12, light("#F2C94C", 0.5), 6, 0)),
        "badge": lambda: rect(2, 2, 60, 60, "#EB5757", 30, 4) + rect(14, 8, 36, 14, light("#EB5757", 0.4), 7, 0),
        "red_dot": lambda: circle(16, 16, 13, RED, 3, WHITE),
        "round": lambda: rect(3, 3, 90, 90, WHITE, 18, 4, "#B0BEC5") + rect(12, 9, 72, 10, WHITE, 5, 0, opacity=0.5),
        "frame_select": lambda: rect(5, 5, 86, 86, "none", 16, 8, WHITE) + rect(12, 12, 72, 72, "none", 10, 2,
                                                                                  "#FFF8E1"),
        "input": lambda: rect(3, 3, 90, 90, "#0F171E", 12, 4, "#4A6378") + rect(10, 8, 76, 6, "#000000", 3, 0,
                                                                                  opacity=0.35),
        "disc": lambda: circle(64, 64, 58, WHITE, 6, "#B0BEC5") + ellipse(64, 36, 30, 12, WHITE, 0, opacity=0.4),
        "glow": lambda: "".join(circle(64, 64, r, WHITE, 0, opacity=o) for r, o in
                                ((62, 0.15), (50, 0.2), (38, 0.3), (26, 0.45), (14, 0.7))),
        "star": lambda: star(64, 66, 58, WHITE, 7, stroke=INK) + star(58, 56, 16, WHITE, 0),
        "heart": lambda: heart(64, 64, 1.2, WHITE, 7).replace(dark(WHITE), INK),
        "lock": lambda: (line("M40 58 V40 C40 10 88 10 88 40 V58", INK, 18) + line("M40 58 V40 C40 10 88 10 88 40 V58",
                                                                                   WHITE, 8) +
                         rect(24, 56, 80, 62, WHITE, 12, 6, INK) + circle(64, 82, 9, INK, 0) +
                         rect(60, 84, 8, 20, INK, 3, 0)),
        "check": lambda: line("M22 66 L52 96 L108 32", INK, 28) + line("M22 66 L52 96 L108 32", WHITE, 14),
        "arrow_left": lambda: poly([(16, 64), (70, 14), (70, 42), (112, 42), (112, 86), (70, 86), (70, 114)], WHITE,
                                   7, INK),
        "arrow_right": lambda: poly([(112, 64), (58, 14), (58, 42), (16, 42), (16, 86), (58, 86), (58, 114)], WHITE,
                                    7, INK),
        "arrow_up": lambda: poly([(64, 12), (114, 66), (86, 66), (86, 114), (42, 114), (42, 66), (14, 66)], WHITE, 7,
                                 INK),
        "warning": lambda: (path("M64 10 L120 112 H8 Z", WHITE, 8, INK) + line("M64 44 V78", INK, 12) +
                            circle(64, 96, 7, INK, 0)),
        "spinner": lambda: "".join(circle(64 + 46 * math.cos(i * math.pi / 4), 64 + 46 * math.sin(i * math.pi / 4),
                                          6 + i, WHITE, 0, opacity=0.3 + 0.1 * i) for i in range(8)),
        "finger": lambda: (path("M50 118 C34 100 22 84 24 72 C26 62 38 62 46 72 V22 C46 10 64 10 64 22 V58 C64 50 80 "
                                "50 80 60 C80 52 96 52 96 64 C96 58 110 58 110 70 V92 C110 106 100 118 88 118 Z",
                                "#FFE0B2", 6, INK) + rect(50, 16, 10, 10, WHITE, 4, 0, opacity=0.6)),
        "help": lambda: (circle(64, 64, 56, "#2F80ED", 6, dark("#2F80ED")) +
                         line("M44 48 C44 22 86 22 86 46 C86 64 64 62 64 80", WHITE, 13) + circle(64, 102, 8, WHITE, 0)),
        "plus": lambda: circle(64, 64, 56, "#4CAF50", 6, dark("#4CAF50")) + line("M36 64 H92 M64 36 V92", WHITE, 16),
        "minus": lambda: circle(64, 64, 56, "#F2994A", 6, dark("#F2994A")) + line("M36 64 H92", WHITE, 16),
        "clock": lambda: (circle(64, 64, 54, "#ECEFF1", 7, INK) + line("M64 30 V64 L88 78", INK, 9) +
                          circle(64, 64, 6, RED, 0)),
        "mail": lambda: (rect(10, 26, 108, 78, "#ECEFF1", 10, 6, INK) + line("M14 32 L64 74 L114 32", INK, 6) +
                         line("M14 100 L50 64 M114 100 L78 64", "#90A4AE", 4)),
        "gear": lambda: (star(64, 64, 58, "#90A4AE", 6, 8, 0.72, INK) + circle(64, 64, 20, "#37474F", 6, INK)),
        "info": lambda: (circle(64, 64, 56, "#56CCF2", 6, dark("#56CCF2")) + circle(64, 36, 9, WHITE, 0) +
                         line("M64 58 V98", WHITE, 14)),
        "new_tag": lambda: (path("M6 10 H90 L78 32 L90 54 H6 Z", RED, 5, dark(RED)) +
                            star(34, 32, 14, "#F2C94C", 0) + star(60, 32, 9, WHITE, 0)),
    }
    return kinds[name]()


# ---- per-atlas drawing ---------------------------------------------------------------------

def draw(atlas, name, w, h, ctx):
    """SVG markup for one sprite in a box 128 wide (its height in proportion), or for the
    kinds whose logical box is given, in that."""
    if atlas == "BattleBuff" and name == "headshot_kill":
        return headshot_kill()
    if atlas == "Battle":
        if name.startswith(("number", "cirt", "fire", "sub", "add", "sprit", "x", "dot", "Infinite", "K", "M", "B",
                            "T", "Percent")) or name == "blank":
            return number_sprite(name)
        if name == "_blank":
            return rect(0, 0, 128, 128, WHITE, 0, 0)
        if name == "buff_Mucus_screen":
            return (path("M64 10 C84 10 90 30 104 30 C122 30 122 54 112 64 C124 80 112 104 92 100 C84 120 44 120 36 "
                         "100 C14 104 4 80 18 64 C6 48 16 26 34 32 C40 14 50 10 64 10 Z", "#7CB342", 0, opacity=0.7) +
                    circle(46, 50, 10, light("#7CB342", 0.4), 0, opacity=0.7) + circle(80, 80, 7, light("#7CB342", 0.4),
                                                                                        0, opacity=0.7))
        if name.startswith("enemy_type_bg"):
            c = RED if name.endswith("1") else "#9AA4AE"
            return circle(64, 64, 58, c, 6) + circle(64, 64, 44, dark(c, 0.3), 0)
        if name.startswith("cover_bar"):
            c = RED if name.endswith("red") else "#56CCF2"
            return rect(4, 44, 120, 40, c, 20, 6) + rect(14, 50, 100, 10, light(c, 0.5), 5, 0)
        if name.startswith("hud_"):
            kind = name[4:]
            if kind == "car":
                sym = (path("M14 84 V64 L32 44 H84 L104 64 H116 V84 Z", "#EB5757", 5) + rect(40, 50, 40, 14, "#B3ECFF", 3, 3) +
                       circle(36, 88, 12, INK, 4) + circle(94, 88, 12, INK, 4))
            else:
                look = dict(ENEMY[kind])
                look.pop("bg")
                sym = person(64, 64, 0.95, **look)
            return circle(64, 64, 60, "#263238", 4, "#000000") + group(sym, "translate(14 14) scale(0.78)")
        if name.startswith("gun_bg"):
            i = int(name[-1]) if name[-1].isdigit() else 0
            c = RARITY[i - 1] if i else "#455A64"
            return rect(4, 4, 120, 120, dark(c, 0.5), 18, 6, c) + rect(14, 90, 100, 24, c, 8, 0, opacity=0.6)
        if name.startswith("reload_bg"):
            c = {"reload_bg": "#ECEFF1", "reload_bg_fail": RED, "reload_bg_high": GOLD}[name]
            return ring(64, 64, 50, dark(c, 0.5), 14) + ring(64, 64, 50, c, 8) + circle(64, 64, 40, INK, 0, opacity=0.4)
        if name == "head_hp":
            return circle(64, 64, 58, "#1B5E20", 4) + heart(64, 66, 0.8, "#6FCF57")
        if name == "head_none":
            return circle(64, 64, 58, "#455A64", 4) + ring(64, 64, 30, WHITE, 8) + line("M44 84 L84 44", WHITE, 8)
        if name == "head_trap":
            return (circle(64, 64, 58, "#4E342E", 4) + path("M24 84 H104 L96 70 H32 Z", METAL, 4) +
                    line("M34 70 L40 44 L48 70 M52 70 L60 40 L68 70 M72 70 L80 44 L88 70", "#CFD8DC", 5))
    if atlas == "BattleBuff":
        if name.endswith("panel_bg"):
            c = {"low": RARITY[2], "middle": RARITY[3], "high": RARITY[4]}[name.split("_")[0]]
            return (rect(3, 3, 122, 122, dark(c, 0.55), 20, 6, c) + rect(14, 14, 100, 40, light(c, 0.1), 12, 0,
                                                                         opacity=0.5))
        c = RARITY[3] if name.startswith("middle") else RARITY[4]
        return (rect(5, 5, 118, 118, "none", 18, 10, c) + rect(5, 5, 118, 118, "none", 18, 3, light(c, 0.5)) +
                star(64, 8, 10, light(c, 0.5), 3) if name.startswith("high") else
                rect(5, 5, 118, 118, "none", 18, 10, c) + rect(5, 5, 118, 118, "none", 18, 3, light(c, 0.5)))
    if atlas.startswith("BattleEndC"):
        return defeat(atlas, int(name))
    if atlas == "BattleLucky" and name == "zp_wheel":
        return prize_wheel()
    if atlas == "BattleLucky" and name == "zp_pointer":
        return prize_pointer()
    if atlas == "BattleLucky":
        return circle(64, 64, 60, "#FFF3E0", 4, "#F2994A") + group(lucky(name), "translate(10 10) scale(0.84)")
    if atlas == "BattleMonster":
        kind = name.split("_", 1)[1]
        if name.startswith("head_"):
            return portrait(ENEMY[kind], "circle")
        if name.startswith("body_"):
            return enemy_body(kind)
        if name.startswith("talk_boss_"):
            i = int(name[-1])
            look = dict(ENEMY["boss_1"], bg=["#B71C1C", "#4A148C", "#E65100"][i - 1])
            return portrait(look, "card") + [line("M40 42 L58 50 M88 42 L70 50", INK, 5), line("M52 74 H76", INK, 5),
                                             circle(64, 74, 6, INK, 0)][i - 1]
        i = int(name[-1])
        return (circle(64, 64, 58, ["#455A64", "#8E24AA", "#B71C1C"][i - 1], 5) +
                [group(crosshair(), "translate(10 10) scale(0.84)"), skull(64, 64, 0.8),
                 group(line("M40 112 V20", INK, 8) + path("M40 20 H96 L84 38 L96 56 H40 Z", GOLD, 5), "")][i - 1])
    if atlas == "BattleScore":
        c = RED if name.endswith("red") else "#2F80ED"
        return path("M4 8 H124 L112 32 L124 56 H4 L16 32 Z", c, 4) + rect(24, 14, 80, 12, light(c, 0.4), 6, 0,
                                                                           opacity=0.6)
    if atlas == "BattleSniper":
        c = INK if name == "sniper_aim" else "#0D47A1"
        ink = "#000000" if name == "sniper_aim" else "#56CCF2"
        body = (path("M0 0 H128 V128 H0 Z M64 6 C32 6 6 32 6 64 C6 96 32 122 64 122 C96 122 122 96 122 64 C122 32 96 6 64 "
                     "6 Z", c, 0, opacity=0.92) + ring(64, 64, 58, ink, 3) +
                line("M6 64 H52 M76 64 H122 M64 6 V52 M64 76 V122", ink, 1.2) +
                line("M40 64 H52 M76 64 H88 M64 40 V52 M64 76 V88", ink, 2.5) + circle(64, 64, 1.2, RED, 0))
        if name != "sniper_aim":
            body += line("M20 40 L30 46 L24 52 L36 60", "#B3ECFF", 1.5) + line("M108 88 L98 82 L104 76 L92 70",
                                                                                 "#B3ECFF", 1.5)
        return body
    if atlas == "BgStreet":
        if name == "hero_bg_1":
            return city_skyline(128, 64, "#2F80ED", "#37474F", seed=1)
        if name == "street_bg_1":
            return (city_skyline(128, 128, "#FFB74D", "#5D4037", seed=2) + path("M40 128 L58 96 H70 L88 128 Z", "#757575",
                                                                               0) + line("M64 100 V108 M64 114 V124",
                                                                                         WHITE, 2))
        return city_map_scaled()
    if atlas in ("Guide", "Public"):
        if name.startswith("story_"):
            return group(story(int(name[-1])), "scale(0.5)")
        if name == "title_start":
            return title_start()
        if name.startswith("operate_"):
            return operate(int(name[-1]))
        # the skin is drawn in its own pixels
        return group(public(name), f"scale({128 / w:g})")
    if atlas == "Icon":
        return icon_item(name)
    if atlas == "IconBuff":
        return buff_icon(name, ctx["buff_rarity"].get(name, 1))
    if atlas == "IconHead":
        if name == "face_default":
            return portrait(dict(skin="#CFD8DC", hair="#90A4AE", outfit="#78909C", hair_kind="short", bg="#607D8B"))
        if name == "face_agent":
            return portrait(dict(skin="#E0AC69", hair="#212121", outfit="#212121", hair_kind="short",
                                 feature="sunglasses", bg="#00897B"))
        return portrait(hero_look(name.split("_")[-1]), "circle")
    if atlas == "IconHero":
        if name.startswith("icon_hero_"):
            return portrait(hero_look(name.split("_")[-1]), "card")
        if name.startswith("hero2d_"):
            return portrait(hero_look(name.split("_")[-1]), "plain", 1.1, 8)
        i = int(name[-1])
        return [calendar("#2F80ED") + line("M36 64 L50 78 L76 52 M36 92 H92", INK, 6),
                circle(64, 64, 56, "#263238", 4) + crosshair(RED, 28), cup(64, 64, 1.0)][i - 1]
    if atlas == "IconSeason":
        if name == "icon_season_1":
            return (line("M28 96 C10 70 14 40 30 22 M100 96 C118 70 114 40 98 22", "#6FCF57", 8) + cup(64, 60, 0.8) +
                    star(64, 112, 8, GOLD, 3))
        if name == "season_bg_1":
            return (rect(0, 0, 128, 32, "#4A148C", 0, 0) + poly([(0, 0), (50, 0), (20, 32), (0, 32)], "#6A1B9A", 0) +
                    poly([(80, 0), (128, 0), (128, 32), (100, 32)], "#7B1FA2", 0) + star(64, 16, 10, GOLD, 2))
        i = int(name[-1])
        c, b = [(WOOD, GOLD), ("#7E57C2", "#F2C94C")][i - 1]
        return chest(64, 66, 1.0, c, b, open_=name.startswith("box_open"), glow=light(b, 0.4))
    if atlas == "IconStreet":
        if name.startswith("Icon_Street_line"):
            c = "#9AA4AE" if name.endswith("gray") else RED
            return (path("M64 120 C40 86 24 70 24 48 C24 24 42 8 64 8 C86 8 104 24 104 48 C104 70 88 86 64 120 Z", c, 5)
                    + circle(64, 48, 18, WHITE, 0))
        if name == "Icon_Street_EndlessBg":
            return rect(0, 0, 128, 128, "#1A237E", 16, 0) + line(
                "M64 64 C50 40 22 42 22 64 C22 86 50 88 64 64 C78 40 106 42 106 64 C106 86 78 88 64 64 Z", GEM, 10)
        if name == "Icon_Street_PvPBg":
            return (rect(0, 0, 128, 128, "#B71C1C", 16, 0) + line("M24 24 L104 104 M104 24 L24 104", "#ECEFF1", 12) +
                    line("M24 24 L104 104 M104 24 L24 104", METAL, 4))
        if name.startswith("Icon_Box_Shoot"):
            gray = name.endswith("Gray")
            c = "#9AA4AE" if gray else WOOD
            return (rect(16, 16, 96, 96, c, 8, 6) + line("M16 16 L112 112 M112 16 L16 112", dark(c), 6) +
                    group(crosshair(RED if not gray else "#607D8B", 26), ""))
        return (rect(4, 4, 120, 120, "#2F80ED", 24, 5) + rect(30, 50, 24, 50, WHITE, 3, 0) +
                rect(60, 30, 36, 70, WHITE, 3, 0) + line("M20 104 H108", WHITE, 6))
    if atlas == "Shop":
        i = int(name[-1])
        c, b = [(WOOD, "#CD7F32"), ("#78909C", "#ECEFF1"), ("#8E24AA", GOLD)][i - 1]
        if "_bg_" in name:
            rays = "".join(group(poly([(64, 64), (56, -40), (72, -40)], light(b, 0.2), 0, opacity=0.5), f"rotate({a} 64 64)")
                           for a in range(0, 360, 30))
            return rect(0, 0, 128, 128, dark(c, 0.4), 16, 0) + rays
        return chest(64, 66, 1.0, c, b)
    if atlas == "TimingBox":
        i = int(name[-1])
        c, b = [("#B87333", "#E0A060"), ("#90A4AE", "#ECEFF1")][i - 1]
        return chest(64, 66, 1.0, c, b) + clock_badge()
    raise KeyError(f"{atlas}/{name}")


def city_map_scaled():
    return group(city_map(), "scale(0.5)")


# ---- layout and output ---------------------------------------------------------------------

def shelf_pack(sizes, width):
    """Top-left corners of sizes packed in rows of `width`, tallest first; the height used."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    at = [None] * len(sizes)
    x = y = row = 0
    for i in order:
        w, h = sizes[i]
        if x + w > width:
            x, y, row = 0, y + row + PAD, 0
        at[i] = (x, y)
        x += w + PAD
        row = max(row, h)
    return at, y + row


def layout(sizes):
    best = None
    for width in range(64, MAX_SIDE + 1, 4):
        if any(w > width for w, _ in sizes):
            continue
        at, used = shelf_pack(sizes, width)
        height = (used + 3) // 4 * 4
        if height > MAX_SIDE:
            continue
        key = (width * height, max(width, height))
        if best is None or key < best[0]:
            best = (key, width, height, at)
    if best is None:
        raise SystemExit("the sprites do not fit one atlas")
    return best[1:]


def svg(w, h, body):
    vh = round(128 * h / w, 3)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 128 {vh:g}">'
            f'{body}</svg>\n')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    root = os.path.abspath(root)
    ctx = {"buff_rarity": buff_rarities(root)}
    total = 0
    for atlas in sorted(os.listdir(os.path.join(root, "atlas"))):
        file = os.path.join(root, "atlas", atlas, atlas + ".spriteatlas")
        if not os.path.isfile(file):
            continue
        with open(file, encoding="utf-8") as f:
            doc = json.load(f)
        sprites = []
        for s in doc["sprites"]:
            ppu = s.get("ppu", 100)
            r = s.get("rect", [0, 0, 32, 32])
            shown = (r[2] * 100 / ppu, r[3] * 100 / ppu)
            border = [b * 100 / ppu for b in s.get("border", [0, 0, 0, 0])]
            sprites.append({"name": s["name"], "shown": shown, "border": border, "pivot": s.get("pivot")})
        known = {s["name"] for s in sprites}
        for a, name, w, h, border in EXTRA:
            if a == atlas and name not in known:
                sprites.append({"name": name, "shown": (w, h), "border": border or [0, 0, 0, 0], "pivot": None})
        sizes = []
        for s in sprites:
            k = factor(atlas, s["name"], s["shown"])
            s["factor"] = k
            sizes.append((round(s["shown"][0] * k), round(s["shown"][1] * k)))
        width, height, at = layout(sizes)
        total += width * height * 4
        art = os.path.join(root, "art", atlas)
        os.makedirs(art, exist_ok=True)
        for old in os.listdir(art):
            if old.endswith(".svg"):
                os.remove(os.path.join(art, old))
        out = []
        for s, (w, h), (x, top) in zip(sprites, sizes, at):
            with open(os.path.join(art, s["name"] + ".svg"), "w", encoding="utf-8") as f:
                f.write(svg(w, h, draw(atlas, s["name"], w, h, ctx)))
            entry = {"name": s["name"], "rect": [x, height - top - h, w, h]}
            if s["pivot"]:
                entry["pivot"] = s["pivot"]
            if any(s["border"]):
                entry["border"] = [round(b * s["factor"]) for b in s["border"]]
            ppu = round(100 * s["factor"], 3)
            if ppu != 100:
                entry["ppu"] = ppu
            out.append(entry)
        texture = {"size": [width, height], "image": f"atlas/{atlas}/{atlas}.png"}
        lines = ",\n".join("  " + json.dumps(e, separators=(",", ":")) for e in out)
        with open(file, "w", encoding="utf-8") as f:
            f.write('{"format":"atlas/1","texture":' + json.dumps(texture, separators=(",", ":")) +
                    ',\n "sprites":[\n' + lines + "]}\n")
        print(f"{atlas}: {len(out)} sprites, {width}x{height}")
    print(f"all atlases: {total / (1 << 20):.1f} MB as RGBA")


if __name__ == "__main__":
    main()
