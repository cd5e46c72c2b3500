#!/usr/bin/env python3
"""Binds every image of the UI templates to a sprite of our atlases, or marks it a flat colour.

    tools/art/bind.py [--dry-run] [--list] [content folder]

An image that names a sprite already, or carries the flat-colour mark, is left as it is.
Every other image gets the first binding of RULES whose conditions it meets (its name, the
path of names down to it, its template, the other components of its object, its colour,
whether it stretches over its parent). A binding names a sprite (nine-sliced frames get
"type":"Sliced" unless the image fills) or the flat-colour mark. Frames drawn in their own
colours take the image's tint off (its alpha stays); tintable shapes (white, dark outline)
keep it, since the colour says what they show. An image no rule takes stops the run.

The templates are edited in place, text-wise: only the image's fields change, so their
format, their rects and everything else stay byte for byte.
"""

import json
import os
import re
import sys

ATLAS = "atlas/{0}/{0}.spriteatlas"
FLAT = "flat"
CLEAR = "clear"  # a hit area over art of its own: flat and unseen (its colour's alpha 0)
# Fills drawn white take the bar's colour; one the template leaves white gets this green.
FILL_TINT = [0.435, 0.812, 0.341, 1]

# Frames and symbols drawn in their own colours: the image's tint goes (alpha stays).
OWN_COLOURS = {
    "Public/btn_normal", "Public/btn_pressed", "Public/btn_disabled", "Public/btn_confirm", "Public/btn_close",
    "Public/panel", "Public/popup", "Public/popup_header", "Public/bar_bg", "Public/tab_normal",
    "Public/tab_selected", "Public/badge", "Public/red_dot", "Public/input", "Public/finger", "Public/help",
    "Public/plus", "Public/minus", "Public/clock", "Public/mail", "Public/gear", "Public/info", "Public/new_tag",
}
SLICED = {"Public/btn_normal", "Public/btn_pressed", "Public/btn_disabled", "Public/btn_confirm", "Public/panel",
          "Public/popup", "Public/popup_header", "Public/bar_bg", "Public/bar_fill", "Public/tab_normal",
          "Public/tab_selected", "Public/badge", "Public/round", "Public/frame_select", "Public/input"}


def rule(bind, name=None, path=None, file=None, comps=None, no_comps=None, filled=None, stretch=None, shade=None,
         clear=None, coloured=None, big=None):
    return dict(bind=bind, name=name and re.compile(name), path=path and re.compile(path),
                file=file and re.compile(file), comps=comps, no_comps=no_comps, filled=filled, stretch=stretch,
                shade=shade, clear=clear, coloured=coloured, big=big)


BUTTON = ("XUI_Button", "XUI_Toggle", "CommentTrigger")

# First match wins. name: the image's own object; path: every name from the template's root.
RULES = [
    # invisible hit areas, overlays a view fades in, stencil masks: no pixels of their own
    rule(FLAT, comps=("Mask", "RectMask2D")),
    rule("Guide/story_1", name=r"^(FirstImage|Comic1)$"),
    rule("Guide/story_2", name=r"^(SecondImage|Comic2)$"),
    rule("Guide/story_3", name=r"^Comic3$"),
    rule("Guide/title_start", name=r"^TitleArt$", file=r"UIStartGame"),
    rule("Guide/operate_1", name=r"^Step1$", file=r"OperateGuide"),
    rule("Guide/operate_2", name=r"^Step2$", file=r"OperateGuide"),
    rule("Guide/operate_3", name=r"^Step3$", file=r"OperateGuide"),
    rule(FLAT, clear=True),
    rule(CLEAR, name=r"^(BtnDragModel|streetBtn|boxButton|rewardHeroButton)$", comps=BUTTON),
    # dims and shades over the screen or a widget: flat by design
    rule(FLAT, stretch=True, shade=True),
    rule(FLAT, name=r"(?i)^(CloseBg|CloseBG|CloseBgImage|Mask|MaskRoot|BgBtn|BgButton|BtnBg|DialogBg|ContentBg|"
                    r"LockShade|Soldout|Finished|DisableIcon|IconMask|DayItemMask|LastDayItemMask|VideoBg)$"),
    rule(FLAT, name=r"(?i)(SplitLine|Split$|^Line$|BlackBar|^Point$|^Road$|Flash$|HpFlash|^Area|AreaHigh)"),
    rule("Public/disc", name=r"^CdProgress$", filled=True),  # the skill's cool-down sweep, round as its icon
    rule(FLAT, name=r"(?i)(^Progress$|SkillTimeImage)", filled=True),
    rule(FLAT, name=r"(?i)^(AniBow|AniGreen|AniContinuity|Bg)$", file=r"UiSniperSight"),
    rule(FLAT, name=r"(?i)^(Bg|BgImage|MapBg|Main|StreetBg|GrayBg|ScrollView)$", stretch=True),
    # the main city's tab bar
    rule("Public/tab_selected", name=r"^BtnCurSelectImg$"),
    rule("Public/tab_normal", path=r"BottomBtns/Btn[A-Za-z]+$", comps=BUTTON),
    rule("Public/popup_header", name=r"^BottomBtns$"),
    # closing, help, arrows and the currency add buttons
    rule("Public/btn_close", name=r"(?i)(^close$|closeBtn|btnClose|closeButton|ContentCloseBtn|previewCloseBtn|"
                                   r"AdCloseBtn)", comps=BUTTON, stretch=False),
    rule("Public/help", name=r"(?i)(help|^info$)", comps=BUTTON),
    rule("Public/plus", name=r"(?i)(^Add(Gold|Money|Power)$|AimMoveAdd|AddAbilityPoint)", comps=BUTTON),
    rule("Public/minus", name=r"(?i)AimMoveMinus", comps=BUTTON),
    rule("Public/arrow_left", name=r"(?i)(BtnLeft|LeftButton|^Left$)", comps=BUTTON),
    rule("Public/arrow_right", name=r"(?i)(BtnRight|RightButton|^Right$)", comps=BUTTON),
    rule("Public/gear", name=r"(?i)(setting|AimAssetBtn)", comps=BUTTON),
    rule("IconHead/face_default", name=r"^HeadBtn$", comps=BUTTON),
    rule("Public/input", comps=("InputField",)),
    rule("Public/input", name=r"(?i)(InputBg|Input$)"),
    # the main city's side buttons and the tab bar's icons
    rule("Icon/icon_city", name=r"^StreetMapBtn$", comps=BUTTON),
    rule("Public/btn_normal", name=r"^MailBtn$", comps=BUTTON),
    rule("Public/mail", name=r"^ImageDisplay$", path=r"MailBtn"),
    rule("IconHero/task_icon_1", path=r"Sign7DayIcon/Btn$"),
    rule("Icon/icon_pvp_box", path=r"PvpPanel/Box$"),
    rule("Icon/icon_city", path=r"BtnStreetMap/Root/Icon$"),
    rule("Icon/icon_hero", path=r"BtnHero/Root/Icon$"),
    rule("IconHero/task_icon_2", path=r"BtnFight/Root/Icon$"),
    rule("Icon/icon_equip", path=r"BtnEquip/Root/Icon$"),
    rule("Shop/icon_box_2", path=r"BtnShop/Root/Icon$"),
    # item slots that are buttons: a card frame
    rule("Public/panel", name=r"(?i)(EmptySlot|^Item\d?$|^Buff\d$|MailItem|NoramlItem|AdItem|ExtraCard|^Box$|"
                               r"BoxButton|SourceBtn|^Prefab$|^\d$)", comps=BUTTON),
    # toggles and switches: on lit, off grey
    rule("Public/btn_confirm", name=r"(_On$|[a-z]On$|^Toggle\d|^ImageSelect$)"),
    rule("Public/btn_disabled", name=r"(_Off$|[a-z]Off$|GotAttachmentBtn|ChooseGray|SpeedUpGray)"),
    # the rest of the buttons by what they do
    rule("Shop/icon_box_1", name=r"^BoxBtn$", comps=BUTTON),
    rule("TimingBox/icon_timing_box_1", path=r"TimingBoxBtn/Btn$", comps=BUTTON),
    rule("Public/btn_confirm", name=r"(Ad[A-Z]|Ad$|AD$|(?i:buy|sure|ok|confirm|claim|get|fight|battle|enter|start|"
                                     r"open|sign|upgrade|lvup|levelup|unlock|submit|save|select|choose|success|"
                                     r"accept|recover|diamond|continue|contiune|immediate|speedup|roll))",
         comps=BUTTON, stretch=False),
    rule("Public/btn_normal", comps=BUTTON, stretch=False),
    rule("Public/round", comps=BUTTON, stretch=True, clear=False, coloured=True, big=False),
    rule("Public/btn_normal", name=r"^Image$", file=r"UiAuto"),
    # bars: their backs and fills
    rule("Public/bar_fill", filled=True),
    rule("Public/bar_bg", name=r"(?i)(BarBg|ProcBg|ProcessBarBg|HpBg|ProgressBg|NextScoreBg|RewardBarBg|HotClipObj|"
                                 r"UnlockDebris$|^EnergyBar$)"),
    rule("Public/bar_fill", name=r"(?i)(Bar$|^Proc$|ProcessBar|BlueBar|^Charge\d|^Fill$|ProcessBarFg|"
                                   r"processBarGreen)"),
    # red dots, badges and marks
    rule("Public/new_tag", name=r"(?i)(^NewIcon$|^IconNew$|^NewImage$|NewRecordImg|RedDotNew)"),
    rule("Public/red_dot", name=r"(?i)(RedDot|RedPoint|Reddot|leftNew|rightNew|newSkinImage|ButtonRedDot|"
                                  r"^CanLevelUp$|ExtraCount)"),
    rule("Public/star", name=r"(Star\d?$|^Star\d|greenStar|grayStar|ImgLight|ImgGray|RecommendIcon)"),
    rule("Public/heart", name=r"^Heart\d$"),
    rule("Public/clock", name=r"(?i)ClockIcon"),
    rule("Public/round", name=r"^Lock$", file=r"StreetMap"),
    rule("Public/lock", name=r"(?i)(lock(Icon|Image|Img|BossRoot)?$|iconLock|UnLockImg|heroLockIcon|^Lock$)"),
    rule("Public/check", name=r"(?i)(Checkmark|FinishedIcon|selectedImage|^Got$)"),
    rule("Public/finger", name=r"(?i)finger"),
    rule("Public/arrow_up", name=r"(?i)(levelUpArrow|ScoreUp|iconLevelUp|upIcon)"),
    rule("Public/arrow_right", name=r"^Arrow$"),
    rule("Public/arrow_up", name=r"^(UiMonsterArrow|Image)$", file=r"UiMonsterArrow"),
    rule("Public/arrow_up", name=r"^Image$", file=r"UiBehitArrow"),
    rule("Public/warning", name=r"(?i)Warning"),
    rule("IconBuff/buff_kill", name=r"^DeathImg$"),
    rule("IconBuff/buff_clip", name=r"^ClipObj$"),
    rule("Battle/buff_Mucus_screen", name=r"^UiHurtImage$"),
    rule("Public/tab_selected", name=r"^ImgSelect$", path=r"TabInstance"),
    rule("Public/tab_normal", name=r"^Img(NotSelect|Disable)$", path=r"TabInstance"),
    rule("Public/spinner", name=r"Spinner"),
    rule("Public/frame_select", name=r"(?i)(Select|Selected|Seleceted|viewingMark|Highlighted|^BtnLight$)"),
    rule("Public/glow", name=r"(?i)(Effect|Light|Ani(Image)?\d?$|EnemyAni|animator|LightPoint)"),
    rule("Public/disc", name=r"(?i)(^Circle$|ClickImage|UnClickImage|^BgImage$|^Stick$|NotGot|AdBg|IconBg|"
                                r"MonsterHeadBg)"),
    # icons by what they show (the code sets the one of the row; this is the one a template shows alone)
    rule("Icon/icon_gold", name=r"(?i)(Gold(Image)?$|Money(Icon)?$|^Icon$)", path=r"(?i)(GoldObj|BattleGold|Root/Icon$)",
         file=r"(?i)(GoldPower|BattleGold)"),
    rule("Icon/icon_gold", name=r"(?i)(MoneyIcon|^GoldImage$)"),
    rule("Icon/icon_diamond", name=r"(?i)(MoneyImage|Diamond$)"),
    rule("Icon/icon_energy", name=r"(?i)PowerImage"),
    rule("Icon/icon_cup", name=r"(?i)(CupBg\d|TierIcon|PlayerRank|EnemyRank|CupBar)"),
    rule("Public/badge", name=r"(?i)(Medal|RankNumIcon)"),  # not a medal the code sets: it would keep it hidden
    rule("IconHead/face_default", name=r"(?i)(Face|Head$|HeadImage|HeroHead|PlayerHead|EnemyHead|^Head\d$|"
                                          r"MonsterHead|HeadImg|finishHeroImg|CurrentHeroImg|TalkHeroImg)"),
    rule("BattleMonster/head_boss_1", name=r"(?i)(BossImg|lockBossHead|BossIcon)"),
    rule("BattleMonster/body_gunman", name=r"(?i)MonsterImage"),
    rule("IconHero/hero2d_1001", name=r"(?i)(Hero2D|HeroImg)"),
    rule("IconHero/icon_hero_1001", name=r"(?i)(heroImage|HeroIcon|LuckyHeroIcon|rewardHeroImage)"),
    rule("BattleBuff/middle_level_buff_frame", name=r"^IconFrame$"),
    rule("IconBuff/buff_atk", name=r"^Icon$", file=r"(?i)buff|Lucky(Angel|Devil)"),
    rule("IconBuff/buff_atk", name=r"(?i)(BuffIcon|^Icon\d$|LoseBtnImage)"),
    rule("Icon/gun_rarity_1", name=r"^Rarity$", file=r"(?i)Gun"),
    rule("Icon/bg_rarity_1", name=r"(?i)(Rarity|RewardIconR)"),
    rule("Icon/icon_gun_1", name=r"^Icon$", file=r"(?i)(Gun|Weapon)"),
    rule("Icon/icon_gun_1", name=r"LuckyGunImage"),
    rule("IconHero/task_icon_1", name=r"^(TaskImg|MainIcon)$"),
    rule("IconHero/task_icon_2", name=r"^OtherIcon$"),
    rule("Public/check", name=r"^(OtherPassIcon|MainPassObj)$"),
    rule("IconStreet/Icon_Box_Shoot", name=r"^boxShootButtonIcon$"),
    rule("Icon/icon_skin_1", name=r"^Skin$"),
    rule("Icon/icon_skill_1", name=r"^(Icon|SkillIcon|unlockIcon)$", file=r"(?i)(Skill|HeroView|Ability|HeroLevelUp)"),
    rule("Icon/icon_skill_1", name=r"(?i)(SkillIcon|unlockIcon)"),
    rule("Shop/icon_box_1", name=r"(?i)(Box(Image|Blue)?$|NextBox|boxImage|boxGetImg)"),
    rule("Shop/icon_box_2", name=r"(?i)BoxPurple"),
    rule("Shop/icon_box_3", name=r"(?i)BoxGolden"),
    rule("TimingBox/icon_timing_box_1", name=r"^Icon$", file=r"Timing"),
    rule("IconSeason/box_close_1", name=r"^Close$", file=r"Season"),
    rule("IconSeason/box_open_1", name=r"^Open$", file=r"Season"),
    rule("IconSeason/icon_season_1", name=r"^Icon$", file=r"Season"),
    rule("IconSeason/season_bg_1", name=r"^TitleBg$"),
    rule("BattleLucky/lucky_altar", name=r"^Icon$", file=r"UILuckyEvent"),
    rule("Icon/icon_golden_debris", name=r"(?i)Debris"),
    rule("Icon/icon_stone", name=r"(?i)IconFactroy"),
    # a sign-in day's or a chest's card is a frame; its picture sits inside it
    rule("Public/panel", comps=("UI7DayItemBind", "UiBoxItemBind")),
    rule("Icon/icon_7day_last", name=r"(?i)LastDayItem$"),
    rule("Icon/icon_random_reward", name=r"(?i)(^Icon$|RewardIcon|ImageDisplay|NeedIcon|PriceIcon|ExIcon|DayItem$|"
                                             r"Attachment|^Add$|^Item\d$|PriceRarity|NeedRarity|"
                                             r"RewardIconI)"),
    rule("Battle/Infinite", name=r"^Infinity$"),
    rule("BattleMonster/mission_icon_1", name=r"(?i)(HeadShotIcon|KillIcon|PreciseKillIcon|AimIcon|TypeIcon)"),
    rule("BgStreet/street_bg_1", name=r"(?i)(StreetBgImage|^build$)"),
    rule("BattleBuff/high_buff_panel_bg", name=r"^UiHeadHitDead$|^Image$", file=r"UiHeadHitDead"),
    # pop-up windows: the panel a view shows over its dim
    rule("Public/popup", name=r"^(Panel|Window|ViewRect|BgRect|View|ContentPanel)$", big=True),
    rule("Public/popup", name=r"^UiDebugRecharge$"),
    rule("Public/popup_header", name=r"(?i)(TitleContainer|day\dBanner|TxtBg|ScoreBgFin|GoalPanel|specialBG)"),
    # cards, rows, tips and strips: a frame in the colour the template gives
    rule("Public/round", coloured=True, stretch=False),
    rule("Public/round", coloured=True, stretch=True, big=False),
    rule("Public/panel", stretch=False, big=True),
    rule("Public/panel", name=r"^Prefab$", comps=("UiItemDropIconBind",)),
    rule("Public/panel", name=r"(?i)(Bg$|Item$|Root$|Panel$|Area$|Obj$|Bg\d?$|Notice\d|Tips|^Image$|Rect$)"),
    rule(FLAT, name=r"(?i)^(InfoPanel|Main|StreetBg|Bg|BgImage|BuffPanel|UiHurtImage|GuideArea|Tips|Image|"
                    r"RatioGuideArea|NextRefreshSplit|Step\d)$"),
]


# ---- a JSON reader that keeps where every value sits in the text ----------------------------

class Node:
    __slots__ = ("value", "start", "end", "fields", "inner")

    def __init__(self, value, start, end, fields=None, inner=None):
        self.value, self.start, self.end, self.fields, self.inner = value, start, end, fields, inner


def parse(text):
    ws = re.compile(r"\s*")
    num = re.compile(r"-?\d+(\.\d+)?([eE][-+]?\d+)?")
    dec = json.JSONDecoder()

    def skip(i):
        return ws.match(text, i).end()

    def value(i):
        i = skip(i)
        c = text[i]
        if c == "{":
            fields, out, j = {}, {}, skip(i + 1)
            inner = i + 1
            if text[j] == "}":
                return Node(out, i, j + 1, fields, inner)
            while True:
                key, j = dec.raw_decode(text, skip(j))
                j = skip(j)
                assert text[j] == ":"
                v = value(j + 1)
                fields[key] = v
                out[key] = v.value
                j = skip(v.end)
                if text[j] == ",":
                    j += 1
                    continue
                assert text[j] == "}"
                return Node(out, i, j + 1, fields, inner)
        if c == "[":
            items, j = [], skip(i + 1)
            if text[j] == "]":
                return Node([], i, j + 1, items)
            while True:
                v = value(j)
                items.append(v)
                j = skip(v.end)
                if text[j] == ",":
                    j = skip(j + 1)
                    continue
                assert text[j] == "]"
                return Node([x.value for x in items], i, j + 1, items)
        if c == '"':
            s, j = dec.raw_decode(text, i)
            return Node(s, i, j)
        for word, v in (("true", True), ("false", False), ("null", None)):
            if text.startswith(word, i):
                return Node(v, i, i + len(word))
        m = num.match(text, i)
        return Node(json.loads(m.group(0)), i, m.end())

    return value(0)


# ---- choosing ----------------------------------------------------------------------------

def colour_of(fields):
    c = fields.get("color")
    return c if isinstance(c, list) and len(c) == 4 else [1, 1, 1, 1]


def facts(file, names, node, comp):
    fields = comp.get("f", {}) if isinstance(comp.get("f"), dict) else {}
    rect = node.get("rect", {})
    c = colour_of(fields)
    amin, amax = rect.get("anchorMin", [0.5, 0.5]), rect.get("anchorMax", [0.5, 0.5])
    size = rect.get("sizeDelta", [100, 100])
    stretch = amin == [0, 0] and amax == [1, 1]
    shown = [abs(size[0]) if amin[0] == amax[0] else 999, abs(size[1]) if amin[1] == amax[1] else 999]
    return dict(
        file=file, name=names[-1], path="/".join(names),
        comps={x.get("type") for x in node.get("components", []) if x is not comp},
        filled=fields.get("type") == "Filled", stretch=stretch,
        shade=max(c[:3]) <= 0.2 and c[3] < 1, clear=c[3] <= 0.05,
        coloured="color" in fields and c[:3] != [1, 1, 1],
        big=(min(shown) >= 150 and not stretch) or (stretch and c[3] >= 1 and max(c[:3]) < 0.3))


def matches(r, f):
    for key in ("name", "path", "file"):
        if r[key] and not r[key].search(f[key]):
            return False
    if r["comps"] and not f["comps"] & set(r["comps"]):
        return False
    for key in ("filled", "stretch", "shade", "clear", "coloured", "big"):
        if r[key] is not None and r[key] != f[key]:
            return False
    return True


def choose(f):
    for r in RULES:
        if matches(r, f):
            return r["bind"]
    return None


def edits_for(comp_node, bind, fields_node):
    """Text edits (start, end, replacement) that bind one image component."""
    fields = fields_node.value if fields_node else {}
    if bind in (FLAT, CLEAR):
        add = '"flatColour":true'
    else:
        atlas, sprite = bind.split("/")
        add = '"sprite":' + json.dumps({"asset": ATLAS.format(atlas), "sub": sprite}, separators=(",", ":"))
        if bind in SLICED and fields.get("type") != "Filled" and "type" not in fields:
            add += ',"type":"Sliced"'
        elif bind not in SLICED and "type" not in fields and "preserveAspect" not in fields:
            add += ',"preserveAspect":true'  # icons and symbols keep their shape in any rect
    out = []
    if bind == CLEAR:
        add += ',"color":[1,1,1,0]' if "color" not in fields else ""
    elif bind == "Public/bar_fill" and "color" not in fields:
        add += ',"color":' + json.dumps(FILL_TINT, separators=(",", ":"))
    if fields_node is None:
        out.append((comp_node.end - 1, comp_node.end - 1, ',"f":{' + add + "}"))
        return out
    empty = not fields_node.fields
    out.append((fields_node.inner, fields_node.inner, add + ("" if empty else ",")))
    if bind == CLEAR and "color" in fields_node.fields:
        c = fields_node.fields["color"]
        out.append((c.start, c.end, "[1,1,1,0]"))
    if bind not in (FLAT, CLEAR) and bind in OWN_COLOURS and "color" in fields_node.fields:
        c = fields_node.fields["color"]
        a = colour_of(fields)[3]
        out.append((c.start, c.end, json.dumps([1, 1, 1, a], separators=(",", ":"))))
    return out


def bind_file(path, rel, report):
    with open(path, encoding="utf-8", newline="") as fh:
        text = fh.read()
    doc = parse(text)
    if "root" not in doc.fields:
        return 0, []
    edits, missing = [], []

    def walk(node, names):
        names = names + [node.value.get("name", "")]
        comps = node.fields.get("components")
        for comp in (comps.fields if comps else []):
            cv = comp.value
            if cv.get("type") not in ("XUI_Image", "Image"):
                continue
            fnode = comp.fields.get("f")
            fv = fnode.value if fnode else {}
            if isinstance(fv.get("sprite"), dict) or fv.get("flatColour") is True:
                continue
            f = facts(rel, names, node.value, cv)
            bind = choose(f)
            if bind is None:
                missing.append(f"{rel}: {f['path']} ({', '.join(sorted(f['comps'])) or 'image only'}, "
                               f"colour {fv.get('color', 'none')})")
                continue
            report.append(f"{rel}: {f['path']} -> {bind}")
            edits.extend(edits_for(comp, bind, fnode))
        kids = node.fields.get("children")
        for child in (kids.fields if kids else []):
            walk(child, names)

    walk(doc.fields["root"], [])
    if edits and not missing:
        for start, end, new in sorted(edits, key=lambda e: (e[0], e[1]), reverse=True):
            text = text[:start] + new + text[end:]
        json.loads(text)
        return text, missing
    return None, missing


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    dry, listing = "--dry-run" in sys.argv, "--list" in sys.argv
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    report, missing, changed = [], [], {}
    for base, _, files in sorted(os.walk(os.path.join(root, "ui"))):
        for name in sorted(files):
            if not name.endswith(".prefab"):
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, root)
            text, miss = bind_file(path, rel, report)
            missing += miss
            if text:
                changed[path] = text
    if listing:
        print("\n".join(report))
    if missing:
        print("no rule binds:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    if not dry:
        for path, text in changed.items():
            with open(path, "w", encoding="utf-8", newline="") as fh:
                fh.write(text)
    print(f"bind: {len(report)} images bound in {len(changed)} templates")
    return 0


if __name__ == "__main__":
    sys.exit(main())
