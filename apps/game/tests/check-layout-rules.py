"""check-layout on made-up probe files: a shot laid out well passes, and each rule (a) to
(e) and (g) fails on a shot that breaks it, naming the view and the widget; placeholders are
counted, not failed; the coverage of the registry fails for a view that is not open in
its shot.

  check-layout-rules.py <check-layout>
"""
import json
import os
import subprocess
import sys
import tempfile

W, H = 1080, 1920


def widget(id_, path, rect, view="UiPop", **more):
    w = {"id": id_, "name": path.split("/")[-1], "path": path, "view": view, "kind": "solid", "rect": rect,
         "world": False, "drawn": True, "raycastTarget": True}
    w.update(more)
    return w


def button(id_, path, rect, view="UiPop", top=None, root=1, **more):
    b = {"id": id_, "name": path.split("/")[-1], "path": path, "view": view, "root": root, "kind": "button",
         "rect": rect, "interactable": True, "fullStretch": False, "top": path, "topView": view, "topDrawn": True,
         "topRoot": root, "topHandler": id_ if top is None else top}
    b.update(more)
    return b


def shot(views=None, widgets=None, buttons=None, placeholders=0):
    return {"screen": [W, H], "views": views or [{"class": "UiPop", "id": 1, "layer": "Tips", "fullScreen": False,
                                                  "rect": [100, 600, 880, 700]}],
            "widgets": widgets or [], "buttons": buttons or [], "placeholders": placeholders}


GOOD = shot(
    views=[{"class": "UiPage", "id": 2, "layer": "Main", "fullScreen": True, "rect": [0, 0, W, H]},
           {"class": "UiPop", "id": 1, "layer": "Tips", "fullScreen": False, "rect": [100, 600, 880, 700]}],
    widgets=[widget(10, "UiPop/Bg", [100, 600, 880, 700], root=1),
             # drawn at 30 pixels: 20 units, the smallest size allowed
             widget(11, "UiPop/Title", [200, 1100, 680, 60], kind="text", text="标题", ink=[480, 1110, 120, 40],
                    drawnPx=30.0),
             widget(14, "UiPop/Hit/Number", [500, 900, 40, 20], kind="text", text="12", drawnPx=12.0, world=True),
             # scrolled content outside the screen but inside its mask
             widget(12, "UiPop/List/Content/Item", [200, -300, 600, 100], scrolled=True, mask=[200, 700, 600, 300]),
             widget(13, "UiPop/Icon", [300, 800, 100, 100], kind="sprite", placeholder=True)],
    buttons=[button(20, "UiPop/CloseBg", [0, 0, W, H], fullStretch=True, top="UiPop/Bg", topHandler=-1),
             button(21, "UiPop/Close", [880, 1200, 80, 80]),
             button(22, "UiPop/Ok", [300, 650, 200, 88]),
             button(23, "UiPop/Ok/Inner", [320, 660, 100, 60], top=22),
             # the page's button under the window, covered by the drawn window
             button(24, "UiPage/Go", [310, 700, 200, 88], view="UiPage", root=2, top=-1, topRoot=1),
             button(25, "UiPage/Back", [310, 400, 200, 88], view="UiPage", root=2),
             # the page's button under an unseen hit area of the window, over its drawn panel
             button(26, "UiPage/Shop", [600, 900, 200, 88], view="UiPage", root=2, top=-1, topRoot=1,
                    topDrawn=False)],
    placeholders=1)

BAD = {
    "a": (shot(views=[{"class": "UiPage", "id": 2, "layer": "Main", "fullScreen": True, "rect": [405, 0, 270, H]}]),
          "UiPage"),
    "b": (shot(widgets=[widget(10, "UiPop/Banner", [900, 600, 400, 100])]), "UiPop/Banner"),
    "c": (shot(buttons=[button(21, "UiPop/Close", [880, 1200, 80, 80], top=-1)]), "UiPop/Close"),
    "c-unseen": (shot(buttons=[button(21, "UiPage/Go", [880, 1200, 80, 80], view="UiPage", root=2, top=-1, topRoot=1,
                                      topDrawn=False)]), "UiPage/Go"),
    "d": (shot(buttons=[button(20, "UiPop/CloseBg", [0, 0, W, H], fullStretch=True, topHandler=-1),
                        # stretched over its window's root only
                        button(19, "UiPop/BgBtn", [100, 600, 880, 700], topHandler=-1),
                        button(21, "UiPop/A", [300, 650, 200, 88]), button(22, "UiPop/B", [450, 650, 200, 88])]),
          "UiPop/A"),
    "e": (shot(widgets=[widget(11, "UiPop/Title", [200, 1100, 100, 60], kind="text", text="很长的标题",
                               ink=[150, 1110, 200, 40])]), "UiPop/Title"),
    "e-cut": (shot(widgets=[widget(11, "UiPop/Body", [200, 1100, 100, 60], kind="text", text="a\nb\nc", cut=True)]),
              "UiPop/Body"),
    "e-glyph": (shot(widgets=[widget(11, "UiPop/Sym", [200, 1100, 100, 60], kind="text", text="☃",
                                     missingGlyphs=["U+2603"])]), "UiPop/Sym"),
    "g": (shot(widgets=[widget(11, "UiPop/Count", [200, 1100, 100, 40], kind="text", text="7.72K/100",
                               drawnPx=26.0)]), "UiPop/Count"),
    # 30 pixels are 20 units on 1080x1920 but fewer on 1536x2048, where a unit is 1.6 pixels
    "g-tablet": (dict(shot(widgets=[widget(11, "UiPop/Name", [200, 1100, 300, 50], kind="text", text="Name",
                                           drawnPx=30.0)]), screen=[1536, 2048]), "UiPop/Name"),
}


def run(checker, shots, *extra):
    with tempfile.TemporaryDirectory() as d:
        for name, s in shots.items():
            with open(os.path.join(d, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(s, f)
        extra = [e.replace("@DIR", d) for e in extra]
        for e in extra:
            if e.endswith(".txt") and not os.path.exists(e):
                open(e, "w").write("UiPop shot Good\nUiGone shot Good\nUiDebug debug\n")
        p = subprocess.run([sys.executable, checker, d, *extra], capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr


def main():
    checker = sys.argv[1]
    failures = []
    code, out = run(checker, {"Good": GOOD})
    if code != 0 or "Good: 0 faults, 1 placeholders" not in out:
        failures.append("a good shot fails or miscounts its placeholders:\n" + out)
    for rule, (s, widget_path) in BAD.items():
        code, out = run(checker, {"Bad": s})
        r = rule.split("-")[0]
        if code != 1 or ("(%s)" % r) not in out or widget_path not in out:
            failures.append("rule %s is not reported on %s:\n%s" % (rule, widget_path, out))
    with tempfile.TemporaryDirectory() as t:
        views = os.path.join(t, "views.txt")
        code, out = run(checker, {"Good": GOOD}, "--views", views)
        if code != 1 or "UiGone is not drawn in the shot Good" not in out or "UiPop is not drawn" in out:
            failures.append("the coverage of a view missing from its shot is not reported:\n" + out)
        # a developer view's small text (debug builds only) is no fault; the player's view's is
        small = dict(kind="text", text="Gun", drawnPx=24.0)
        strip = dict(GOOD, widgets=GOOD["widgets"] + [widget(30, "UiDebug/BtnGun/Text", [6, 1863, 72, 54],
                                                                view="UiDebug", **small)])
        code, out = run(checker, {"Good": strip}, "--views", views)
        if "(g)" in out:
            failures.append("a developer view's text is held to the player's size:\n" + out)
        strip["widgets"][-1] = widget(30, "UiPop/BtnGun/Text", [6, 1863, 72, 54], **small)
        code, out = run(checker, {"Good": strip}, "--views", views)
        if "(g) UiPop UiPop/BtnGun/Text" not in out:
            failures.append("a small text beside a developer view is not reported:\n" + out)
    for f in failures:
        print(f)
    print("check-layout-rules: %d of %d cases fail" % (len(failures), len(BAD) + 4))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
