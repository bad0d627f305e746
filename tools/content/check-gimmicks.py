#!/usr/bin/env python3
"""Checks the 21 puzzle close-up templates (content/gimmicks/gimmickNNN.json) before they go into the bundle.

Run:  python3 tools/content/check-gimmicks.py              exit status 1 when a template is wrong
      python3 tools/content/check-gimmicks.py FILE...      only those files
      python3 tools/content/check-gimmicks.py --self-test  run the checker on broken copies of the templates

What it looks for:
- every file parses, is a JSON object named like its file, names a puzzle of the gimmicks table, and uses only
  the template keys, the layers, the component types registered in src/ and the fields documented for them;
- every picture it names exists as content/art/**/<name>.svg, every object path resolves;
- the puzzle picture "Image" (brimvale9_gimmickNNN, 600 x 600) first, so the controls draw over it;
- the panel of the puzzle's own family, once; its controls as its direct children where it builds its button
  list, as many as the answer has positions, each with a Button and a rectangle on its own object; the lists
  set in the template (rows of 021, pieces of 003, pots and counters of 013, tiles of 020) complete;
- what a press needs to work: picture dials start on the first picture and bind button k to OnButtonClick<k>;
  number and letter dials carry a Text; press-order buttons show every picture or picture-object name the
  answer needs; pieces and pots have colliders on "GimmickPopup" under a panel with an EventTrigger that covers
  them; a reset button (only where the puzzle has one) outside the panel;
- every control inside the 600 x 600 close-up.
"""
import copy
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import code_ids  # noqa: E402

L = "GimmickPopup"
SIZE = 600
TEMPLATE_KEYS = {"name", "active", "layer", "position", "positionPx", "rotation", "scale", "size", "sizePx",
                 "rectPx", "components", "children"}
LAYERS = {"Default", "UI", "MainRoom", "SubRoom", "SparePopup", "ItemPopup", "GimmickPopup", "GameParts"}
INTERFACE = {
    "Image": {"sprite", "color", "raycastTarget", "nativeSize"},
    "Text": {"text", "fontSize", "color", "alignment", "wrap", "lineSpacing", "raycastTarget"},
    "Button": {"interactable"},
    "EventTrigger": set(),
    "BoxCollider2D": {"size", "sizePx", "offset", "offsetPx"},
    "SpriteRenderer": {"sprite", "color", "sortingOrder"},
    "GimmickClickDetector": set(),
}
CONTROL_FIELDS = {"onClick", "buttonImage"}

# The families, as the puzzle code builds them: how many controls each answer needs, the dials' first picture,
# the buttons a press-order answer uses.
try:
    CODE = code_ids.read(ROOT)
except code_ids.CodeShapeError as exc:
    sys.exit("check-gimmicks: the puzzles cannot be read from the code: %s" % exc)
PICTURE = dict(CODE.picture_dials)
NUMBER = dict(CODE.number_dials)
LETTER = dict(CODE.letter_dials)
SWITCH = dict(CODE.switches)
PRESS = dict(CODE.press_order)
NO_RESET = {"002", "003", "006", "013", "015", "020"}


def panel_type(n):
    return "brimvale9GimmickController%s" % n + ("" if n in ("003", "013") else "Manager")


def panel_fields(n):
    if n in PICTURE:
        return {"resetButton"} | {"selectList%d" % k for k in range(1, PICTURE[n][0] + 1)}
    if n in NUMBER:
        return {"resetButton"}
    if n in LETTER:
        return {"resetButton", "selectList"}
    if n in SWITCH:
        return {"resetButton", "buttonOffFileName", "buttonOnFileName"}
    if n in ("002", "006"):
        return {"answerList", "selectList"}
    return {"015": {"answerList"}, "021": {"resetButton", "selectList1", "selectList2", "buttonList1", "buttonList2"},
            "003": {"buttonList", "intervalPositionY", "intervalPositionYPx", "speed"},
            "013": {"buttonList", "textList", "containerImageObject", "flinkImage"},
            "020": {"buttonList", "inputList"}}.get(n, {"resetButton"})


def registered_types(root):
    pattern = re.compile(r'Register\w*\s*(?:<[^>()]*>)?\s*\(\s*"([A-Za-z0-9_]+)"')
    names = set()
    for path in glob.glob(os.path.join(root, "src", "**", "*.cpp"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            names.update(pattern.findall(f.read()))
    return names


def art_names(root):
    return {os.path.splitext(os.path.basename(p))[0]
            for p in glob.glob(os.path.join(root, "content", "art", "**", "*.svg"), recursive=True)}


def gimmick_ids(root):
    ids = set()
    with open(os.path.join(root, "content", "tables", "gimmicks.tsv"), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line:
                ids.add(line.split("\t")[0])
    return ids


class Node:
    """One template object: its path from the root, its parent and its centre and size in design pixels."""

    def __init__(self, data, parent, path):
        self.data, self.parent, self.path = data, parent, path
        self.name = str(data.get("name", "GameObject"))
        rect = data.get("rectPx") if isinstance(data, dict) else None
        local, self.size = [0.0, 0.0], None
        if isinstance(rect, list) and len(rect) == 4 and all(isinstance(v, (int, float)) for v in rect):
            local, self.size = [rect[0], rect[1]], [rect[2], rect[3]]
        else:
            p = data.get("positionPx") if isinstance(data, dict) else None
            if isinstance(p, list) and len(p) >= 2 and all(isinstance(v, (int, float)) for v in p[:2]):
                local = [p[0], p[1]]
            s = data.get("sizePx") if isinstance(data, dict) else None
            if isinstance(s, list) and len(s) == 2 and all(isinstance(v, (int, float)) for v in s):
                self.size = list(s)
        base = parent.centre if parent else [0.0, 0.0]
        self.centre = [base[0] + local[0], base[1] + local[1]]
        self.children = []
        self.components = [c for c in data.get("components", []) if isinstance(c, dict)] \
            if isinstance(data, dict) and isinstance(data.get("components"), list) else []

    def comp(self, type_name):
        return next((c for c in self.components if c.get("type") == type_name), None)

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def layer(self):
        return self.data.get("layer", "Default")


class Checker:
    def __init__(self, root):
        self.registered = registered_types(root)
        self.art = art_names(root)
        self.ids = gimmick_ids(root)
        self.errors = []

    def err(self, where, text):
        self.errors.append("%s: %s" % (where, text))

    # --- the tree -------------------------------------------------------------------------------------------
    def build(self, data, parent, where, depth=0):
        name = str(data.get("name", "GameObject"))
        node = Node(data, parent, ((parent.path + "/" if parent.parent else "") + name) if parent else "")
        for key in data:
            if key not in TEMPLATE_KEYS and not key.startswith("_"):
                self.err(where, "object '%s': unknown key '%s'" % (node.name, key))
        if not isinstance(data.get("name", ""), str) or not data.get("name"):
            self.err(where, "an object whose name is missing or not a text")
        for key, count in (("rectPx", (4,)), ("positionPx", (2, 3)), ("sizePx", (2,))):
            value = data.get(key)
            if value is not None and not (isinstance(value, list) and len(value) in count and
                                          all(isinstance(v, (int, float)) for v in value)):
                self.err(where, "object '%s': %s is not a list of %s numbers" % (node.name, key,
                                                                                  " or ".join(map(str, count))))
        if data.get("layer", "Default") not in LAYERS:
            self.err(where, "object '%s': unknown layer %r" % (node.name, data.get("layer")))
        if "components" in data and not isinstance(data["components"], list):
            self.err(where, "object '%s': components is not a list" % node.name)
        children = data.get("children", [])
        if not isinstance(children, list):
            self.err(where, "object '%s': children is not a list" % node.name)
            children = []
        for child in children:
            if isinstance(child, dict) and depth < 64:
                node.children.append(self.build(child, node, where, depth + 1))
            else:
                self.err(where, "object '%s': a child that is not an object" % node.name)
        return node

    def find(self, root, path):
        if not isinstance(path, str):
            return None
        node = root
        for part in [p for p in path.split("/") if p and p != "."]:
            node = next((c for c in node.children if c.name == part), None)
            if node is None:
                return None
        return node

    # --- files ----------------------------------------------------------------------------------------------
    def check_file(self, path):
        where = os.path.relpath(path, ROOT) if path.startswith(ROOT) else path
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            self.err(where, "does not parse: %s" % e)
            return
        self.check_template(os.path.splitext(os.path.basename(path))[0], data, where)

    def check_template(self, stem, data, where):
        if not isinstance(data, dict):
            self.err(where, "not a JSON object")
            return
        m = re.fullmatch(r"gimmick(\d{3})", stem)
        if not m:
            self.err(where, "file name is not gimmickNNN.json")
            return
        if data.get("name") != stem:
            self.err(where, "named %r, not like its file" % data.get("name"))
        if stem not in self.ids:
            self.err(where, "%s is not in the gimmicks table" % stem)
        root = self.build(data, None, where)
        for node in root.walk():
            for c in node.components:
                self.check_component(stem, node, c, where)
        self.check_picture(stem, root, where)
        self.check_puzzle(m.group(1), root, where)

    def check_component(self, stem, node, c, where):
        t = c.get("type")
        at = "object '%s', component %r" % (node.path or node.name, t)
        if t not in self.registered:
            self.err(where, "%s: not a registered component type" % at)
            return
        m = re.fullmatch(r"brimvale9GimmickController(\d{3})(Manager)?", t or "")
        if m:
            if "gimmick" + m.group(1) != stem:
                self.err(where, "%s: belongs to another puzzle" % at)
            fields = panel_fields(m.group(1)) if m.group(2) or m.group(1) in ("003", "013") else CONTROL_FIELDS
        elif t in INTERFACE:
            fields = INTERFACE[t]
        else:
            self.err(where, "%s: not a component of puzzle close-ups" % at)
            return
        for key in c:
            if key != "type" and not key.startswith("_") and key not in fields:
                self.err(where, "%s: field '%s' is not documented for it" % (at, key))
        sprite = c.get("sprite")
        if sprite is not None:
            name = sprite.get("name") if isinstance(sprite, dict) else sprite
            self.check_art(name, at, where)
        for key, value in c.items():
            if key.startswith("selectList") or key in ("buttonOffFileName", "buttonOnFileName") or \
                    (key == "answerList" and t in (panel_type("002"), panel_type("006"))):
                if not isinstance(value, list if key != "buttonOffFileName" and key != "buttonOnFileName" else str):
                    self.err(where, "%s: field '%s' has the wrong type" % (at, key))
                    continue
                if key.startswith("selectList") and not value:
                    self.err(where, "%s: field '%s' is empty" % (at, key))
                names = value if isinstance(value, list) else [value]
                if t != panel_type("009") and t != panel_type("016") and t != panel_type("021"):
                    for name in names:
                        self.check_art(name, at, where)

    def check_art(self, name, at, where):
        if not isinstance(name, str) or not name:
            self.err(where, "%s: a picture without a name" % at)
        elif "/" in name:
            if os.path.basename(name) not in self.art:
                self.err(where, "%s: built-in picture %r does not exist" % (at, name))
        elif name not in self.art:
            self.err(where, "%s: picture %r does not exist in content/art" % (at, name))

    def check_picture(self, stem, root, where):
        first = root.children[0] if root.children else None
        image = first.comp("Image") if first else None
        if first is None or first.name != "Image" or image is None or image.get("sprite") != "brimvale9_" + stem:
            self.err(where, "the first child is not the puzzle picture \"Image\" showing brimvale9_%s" % stem)
            return
        if first.size != [SIZE, SIZE]:
            self.err(where, "the puzzle picture is not %d x %d" % (SIZE, SIZE))
        if image.get("raycastTarget", True) is not False:
            self.err(where, "the puzzle picture takes the presses (raycastTarget is not false)")

    # --- the puzzle -----------------------------------------------------------------------------------------
    def check_puzzle(self, n, root, where):
        ptype = panel_type(n)
        panels = [node for node in root.walk() for c in node.components if c.get("type") == ptype]
        if len(panels) != 1:
            self.err(where, "%d objects carry %s, not one" % (len(panels), ptype))
            return
        panel = panels[0]
        fields = panel.comp(ptype)
        refs = {}
        for key in ("resetButton", "containerImageObject", "flinkImage"):
            if key in fields:
                refs[key] = self.ref(root, fields[key], key, where)
        for key in ("buttonList", "buttonList1", "buttonList2", "textList"):
            if key in fields:
                if not isinstance(fields[key], list):
                    self.err(where, "panel field '%s' is not a list" % key)
                    refs[key] = []
                else:
                    refs[key] = [self.ref(root, p, key, where) for p in fields[key]]
        self.check_reset(n, panel, refs.get("resetButton"), where)
        if n in PICTURE or n in NUMBER or n in LETTER or n in SWITCH or n in PRESS:
            self.check_direct_controls(n, panel, where)
        elif n == "021":
            self.check_rows(panel, refs, where)
        elif n in ("003", "013"):
            self.check_hit_tested(n, panel, refs, where)
        elif n == "020":
            self.check_tiles(panel, refs, where)
        for node in root.walk():
            if node.comp("Button") and node.size:
                x, y = node.centre
                w, h = node.size
                if abs(x) + w / 2 > SIZE / 2 or abs(y) + h / 2 > SIZE / 2:
                    self.err(where, "'%s' reaches outside the %d x %d close-up" % (node.path, SIZE, SIZE))

    def ref(self, root, path, key, where):
        node = self.find(root, path)
        if node is None:
            self.err(where, "panel field '%s': no object %r" % (key, path))
        return node

    def check_reset(self, n, panel, reset, where):
        if n in NO_RESET:
            return
        if reset is None:
            self.err(where, "no resetButton, although this puzzle can be reset")
            return
        if reset.comp("Button") is None or reset.size is None:
            self.err(where, "the reset button '%s' has no Button with a rectangle" % reset.path)
        if reset.parent is panel:
            self.err(where, "the reset button is a child of the panel, so it counts as a control")

    def check_control(self, n, node, where):
        if node.comp("Button") is None or node.size is None:
            self.err(where, "control '%s' has no Button with a rectangle on its own object" % node.path)
        if node.comp("brimvale9GimmickController" + n) is None:
            self.err(where, "control '%s' has no brimvale9GimmickController%s" % (node.path, n))
        if node.layer() != L:
            self.err(where, "control '%s' is not on the layer %s" % (node.path, L))

    def control_picture(self, node):
        """The object whose Image shows the control's state: its buttonImage, else the first Image on or below it."""
        c = None
        for control in node.components:
            if control.get("type", "").startswith("brimvale9GimmickController") and "buttonImage" in control:
                c = control
        holder = self.find_below(node, c["buttonImage"]) if c else None
        if holder is None:
            holder = next((x for x in node.walk() if x.comp("Image")), None)
        return holder

    def find_below(self, node, path):
        root = node
        while root.parent is not None:
            root = root.parent
        return self.find(root, path)

    def check_direct_controls(self, n, panel, where):
        controls = panel.children
        expected = {**{k: v[0] for k, v in PICTURE.items()}, **NUMBER, **LETTER, **SWITCH}.get(n)
        if expected is not None and len(controls) != expected:
            self.err(where, "the panel has %d direct children, the answer has %d positions"
                     % (len(controls), expected))
        shown = []
        for k, node in enumerate(controls, 1):
            self.check_control(n, node, where)
            control = node.comp("brimvale9GimmickController" + n) or {}
            picture = self.control_picture(node)
            sprite = picture.comp("Image").get("sprite") if picture else None
            if n in PICTURE:
                if control.get("onClick", "OnButtonClick%d" % k) != "OnButtonClick%d" % k:
                    self.err(where, "control '%s' at position %d is bound to %s"
                             % (node.path, k, control.get("onClick")))
                if sprite != PICTURE[n][1]:
                    self.err(where, "control '%s' starts on %r, not on the first picture %s"
                             % (node.path, sprite, PICTURE[n][1]))
            elif n in NUMBER or n in LETTER:
                if not any(x.comp("Text") for x in node.walk()):
                    self.err(where, "dial '%s' has no Text to show its value" % node.path)
            elif n in SWITCH or n in ("002", "006"):
                if picture is None:
                    self.err(where, "control '%s' has no Image to show its state" % node.path)
            if n in ("002", "006"):
                shown.append(sprite)
            elif n == "015":
                shown.append(picture.name if picture else None)
                if picture is None:
                    self.err(where, "control '%s' has no picture object" % node.path)
        if n in PRESS:
            for identity in PRESS[n]:
                if shown.count(identity) != 1:
                    self.err(where, "%d buttons are known as %s, the answer needs one"
                             % (shown.count(identity), identity))

    def check_rows(self, panel, refs, where):
        seen = []
        for key, handler in (("buttonList1", "OnButtonClick1"), ("buttonList2", "OnButtonClick2")):
            row = refs.get(key)
            if row is None or len(row) != 4:
                self.err(where, "panel field '%s' does not list 4 dials" % key)
                continue
            for node in row:
                if node is None:
                    continue
                seen.append(node)
                self.check_control("021", node, where)
                if node.parent is not panel:
                    self.err(where, "dial '%s' is not a direct child of the panel" % node.path)
                onclick = (node.comp("brimvale9GimmickController021") or {}).get("onClick", handler)
                if onclick != handler:
                    self.err(where, "dial '%s' of %s is bound to %s" % (node.path, key, onclick))
                if not any(x.comp("Text") for x in node.walk()):
                    self.err(where, "dial '%s' has no Text to show its value" % node.path)
        if len(set(map(id, seen))) != len(seen):
            self.err(where, "a dial is listed twice in the rows")

    def check_hit_tested(self, n, panel, refs, where):
        count = 6 if n == "003" else 3
        pieces = [p for p in refs.get("buttonList") or [] if p is not None]
        if len(refs.get("buttonList") or []) != count:
            self.err(where, "panel field 'buttonList' does not list %d pieces" % count)
        if panel.comp("EventTrigger") is None or panel.size is None:
            self.err(where, "the panel has no EventTrigger with a rectangle to take the presses")
        names = [p.name for p in pieces]
        if len(set(names)) != len(names):
            self.err(where, "the pieces' names are not unique, so the hit test cannot tell them apart")
        for p in pieces:
            collider = p.comp("BoxCollider2D")
            if collider is None or p.layer() != L:
                self.err(where, "piece '%s' has no BoxCollider2D on the layer %s" % (p.path, L))
                continue
            if "sizePx" not in collider and "size" not in collider and not p.comp("Image"):
                self.err(where, "piece '%s': its collider has no size" % p.path)
            if panel.size:
                x, y = p.centre[0] - panel.centre[0], p.centre[1] - panel.centre[1]
                if abs(x) > panel.size[0] / 2 or abs(y) > panel.size[1] / 2:
                    self.err(where, "piece '%s' lies outside the panel's rectangle" % p.path)
        if n == "003":
            step = panel.comp(panel_type(n)).get("intervalPositionYPx", panel.comp(panel_type(n)).get("intervalPositionY"))
            if not isinstance(step, (int, float)) or step <= 0:
                self.err(where, "no positive step height intervalPositionY(Px)")
        if n == "013":
            texts = refs.get("textList") or []
            if len(texts) != 3 or any(t is None or t.comp("Text") is None for t in texts):
                self.err(where, "panel field 'textList' does not list 3 objects with a Text")
            for key in ("containerImageObject", "flinkImage"):
                node = refs.get(key)
                if node is None or node.comp("Image") is None:
                    self.err(where, "panel field '%s' does not name an object with an Image" % key)
                elif node.comp("Image").get("raycastTarget", True) is not False:
                    self.err(where, "'%s' takes the presses meant for the pots" % node.path)

    def check_tiles(self, panel, refs, where):
        tiles = refs.get("buttonList") or []
        if len(tiles) != 5:
            self.err(where, "panel field 'buttonList' does not list 5 tiles")
        for node in tiles:
            if node is None:
                continue
            self.check_control("020", node, where)
            if node.parent is not panel or node.comp("Image") is None:
                self.err(where, "tile '%s' is not a direct child of the panel with an Image" % node.path)


def run(root, files=None, templates=None):
    checker = Checker(root)
    if templates is not None:
        for stem, data in templates.items():
            checker.check_template(stem, data, stem)
        return checker.errors
    paths = files or sorted(glob.glob(os.path.join(root, "content", "gimmicks", "*.json")))
    if not files:
        found = {os.path.splitext(os.path.basename(p))[0] for p in paths}
        for gid in sorted(checker.ids - found):
            checker.err("content/gimmicks", "no template for %s" % gid)
    for path in paths:
        checker.check_file(path)
    return checker.errors


# --- self-test: each case breaks a copy of a real template in one way that must be reported -------------------

def load(root, stem):
    with open(os.path.join(root, "content", "gimmicks", stem + ".json"), encoding="utf-8") as f:
        return json.load(f)


def child(data, *names):
    for name in names:
        data = next(c for c in data["children"] if c["name"] == name)
    return data


def comp(data, type_name):
    return next(c for c in data["components"] if c["type"] == type_name)


def case_drop_control(t):
    child(t, "Panel")["children"].pop()


def case_same_piece_names(t):
    child(t, "Panel", "Slider2")["name"] = "Slider1"
    comp(child(t, "Panel"), "brimvale9GimmickController003")["buttonList"][1] = "Panel/Slider1"


def case_reset_in_panel(t):
    child(t, "Panel")["children"].append(t["children"].pop())


SELF_TESTS = [
    ("gimmick001", "a control fewer than the answer", case_drop_control, "direct children"),
    ("gimmick001", "a button bound to another position",
     lambda t: comp(child(t, "Panel", "Button2"), "brimvale9GimmickController001").update(onClick="OnButtonClick1"),
     "bound to"),
    ("gimmick010", "a button starting on a later picture",
     lambda t: comp(child(t, "Panel", "Button3"), "Image").update(sprite="brimvale9_gimmick010_bt_nose"),
     "first picture"),
    ("gimmick004", "a dial without its text", lambda t: child(t, "Panel", "Dial2").pop("children"), "no Text"),
    ("gimmick005", "a switch without its Button",
     lambda t: child(t, "Panel", "Switch7")["components"].pop(1), "no Button"),
    ("gimmick002", "two buttons with the same arrow",
     lambda t: comp(child(t, "Panel", "Button1"), "Image").update(sprite="brimvale9_gimmick002_bt_u"), "known as"),
    ("gimmick015", "a picture object renamed",
     lambda t: child(t, "Panel", "Button4", "Gimmick015Button4").update(name="Lamp4"), "known as"),
    ("gimmick003", "two pieces with one name", case_same_piece_names, "not unique"),
    ("gimmick003", "the panel without its EventTrigger",
     lambda t: child(t, "Panel")["components"].pop(0), "EventTrigger"),
    ("gimmick013", "a pot on the wrong layer", lambda t: child(t, "Panel", "Pot2").update(layer="SparePopup"),
     "no BoxCollider2D"),
    ("gimmick013", "the flash catching the presses",
     lambda t: comp(child(t, "Panel", "Flash"), "Image").update(raycastTarget=True), "takes the presses"),
    ("gimmick021", "a letter dial bound to the number row",
     lambda t: comp(child(t, "Panel", "Letter3"), "brimvale9GimmickController021").update(onClick="OnButtonClick2"),
     "bound to"),
    ("gimmick021", "a row list naming a missing dial",
     lambda t: comp(child(t, "Panel"), "brimvale9GimmickController021Manager")["buttonList2"].__setitem__(3, "Panel/Number9"),
     "no object"),
    ("gimmick020", "a tile left out of the list",
     lambda t: comp(child(t, "Panel"), "brimvale9GimmickController020Manager")["buttonList"].pop(), "5 tiles"),
    ("gimmick008", "the reset button inside the panel", case_reset_in_panel, "direct children"),
    ("gimmick012", "no reset button",
     lambda t: comp(child(t, "Panel"), "brimvale9GimmickController012Manager").pop("resetButton"), "no resetButton"),
    ("gimmick006", "a field the panel does not read",
     lambda t: comp(child(t, "Panel"), "brimvale9GimmickController006Manager").update(resetButton="Panel"),
     "not documented"),
    ("gimmick009", "another puzzle's panel",
     lambda t: comp(child(t, "Panel"), "brimvale9GimmickController009Manager").update(type="brimvale9GimmickController016Manager"),
     "belongs to another puzzle"),
    ("gimmick014", "a missing picture",
     lambda t: comp(child(t, "Image"), "Image").update(sprite="brimvale9_gimmick014_lid"), "puzzle picture"),
    ("gimmick017", "a button picture that is not drawn",
     lambda t: comp(child(t, "ResetButton"), "Image").update(sprite="brimvale9_gimmick017_bt_x"), "does not exist"),
    ("gimmick019", "a dial off the close-up",
     lambda t: child(t, "Panel", "Dial5").update(rectPx=[320, 0, 84, 120]), "outside"),
    ("gimmick011", "an unknown component type",
     lambda t: child(t, "Panel", "Switch1")["components"].append({"type": "Toggle"}), "not a registered"),
    ("gimmick016", "the name unlike the file", lambda t: t.update(name="gimmick061"), "not like its file"),
    ("gimmick018", "the picture drawn over the controls", lambda t: t["children"].append(t["children"].pop(0)),
     "first child"),
]


def self_test(root):
    failures = []
    clean = run(root)
    if clean:
        failures.append("the committed templates are not clean:\n  " + "\n  ".join(clean))
    for stem, what, breaks, expected in SELF_TESTS:
        data = copy.deepcopy(load(root, stem))
        breaks(data)
        errors = run(root, templates={stem: data})
        if not any(expected in e for e in errors):
            failures.append("%s, %s: no error mentioning %r (got %s)" % (stem, what, expected, errors or "none"))
    for f in failures:
        print("FAIL " + f)
    print("self-test: %d cases, %d failed" % (len(SELF_TESTS), len(failures)))
    return 1 if failures else 0


def main(argv):
    if "--self-test" in argv:
        return self_test(ROOT)
    files = [os.path.abspath(a) for a in argv if not a.startswith("-")]
    errors = run(ROOT, files or None)
    for e in errors:
        print(e)
    if not errors:
        print("puzzle templates: all clean")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
