#!/usr/bin/env python3
"""Checks the picture set against what the game loads by name.

    tools/art/check.py [--art DIR]   # exit 0 when every needed picture exists with its expected size

Needed: a room picture for every rooms-table row, a close-up for every spares row, a puzzle background for every
gimmicks row, an icon for every items row; the title, curtain, ending and built-in sprites; every button picture a
puzzle loads by name; the object pictures whose names the key-event handlers read (exact name for the sprite
ones, name plus one letter for the image ones). Sizes: rooms 750x1000, close-ups and puzzle backgrounds 600x600,
items 240x240; the pictures one puzzle cycles through share one size, so a press does not resize the button.

Placements: a part shown by a room or close-up template sits where its drawing says. The first comment of a part
names its centre on the picture beneath, "(x,y)" in that picture's pixels; the template's position of the part,
turned into the same pixels, must be within PLACEMENT_SLACK of one of the centres the comment names (a part used
in several places names each). Parts whose comment names no centre are not checked.

    tools/art/check.py --self-test      # the placement check on small broken templates of its own
"""
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
ART = os.path.join(CONTENT, "art")

FIXED = ["brimvale9_bg_top", "brimvale9_bg_top_en", "brimvale9_curtain01", "brimvale9_curtain02",
         "brimvale9_bg_ending01", "brimvale9_bg_ending02", "brimvale9_bg_ending03", "brimvale9_bg_ending04"]
BUILTIN = ["bt_bgm_on", "bt_bgm_off", "bt_se_on", "bt_se_off", "bg_item01", "bg_item02",
           "bt_end_true", "bt_end_normal", "bt_end_bad"]
BUTTON_SETS = {
    "001": ["s", "m", "l"], "002": ["ul", "u", "ur"], "005": ["off", "on"], "006": ["left", "right"],
    "007": ["off", "on"], "010": ["eye", "l_ear", "mouth", "nose", "r_ear"], "011": ["off", "on"],
    "014": ["a", "b", "c", "d"], "017": ["u", "d", "l", "r"],
}
BY_SPRITE = ["001", "002", "003", "011", "012", "013", "081"]
BY_IMAGE = ["018", "047", "049", "054", "056", "065", "069", "076", "085", "095", "096", "099", "100", "104",
            "107", "116", "117", "118", "119", "124", "128", "134"]
SIZES = [(r"brimvale9_bg_game\d\d_\d\d[A-Za-z]?", (750, 1000)), (r"brimvale9_spare\d{3}", (600, 600)),
         (r"brimvale9_gimmick\d{3}", (600, 600)), (r"brimvale9_item\d{3}", (240, 240))]


def expected_size(name):
    for pattern, size in SIZES:
        if re.fullmatch(pattern, name):
            return size
    return None


def table_ids(name):
    path = os.path.join(CONTENT, "tables", name + ".tsv")
    with open(path, encoding="utf-8") as f:
        return [line.split("\t", 1)[0] for line in f.read().split("\n") if line]


def pictures():
    found = {}
    for path in glob.glob(os.path.join(ART, "**", "*.svg"), recursive=True):
        text = open(path, encoding="utf-8").read()
        m = re.search(r'<svg[^>]*\bwidth="(\d+)"[^>]*\bheight="(\d+)"', text)
        size = (int(m.group(1)), int(m.group(2))) if m else None
        found[os.path.basename(path)[:-4]] = (os.path.relpath(path, ART), size)
    return found


def needed():
    names = list(FIXED)
    names += ["brimvale9_" + r for r in table_ids("rooms")]
    names += ["brimvale9_" + s for s in table_ids("spares")]
    names += ["brimvale9_" + g for g in table_ids("gimmicks")]
    names += ["brimvale9_" + i for i in table_ids("items")]
    for puzzle, suffixes in BUTTON_SETS.items():
        names += [f"brimvale9_gimmick{puzzle}_bt_{s}" for s in suffixes]
    names += ["brimvale9_object" + n for n in BY_SPRITE]
    return names


PLACEMENT_SLACK = 12   # design pixels; the drawings' notes are rounded to 5 or 10
ROOM_CY = -3           # the room picture sits 3 px below the screen centre, between header and footer
CENTRE = re.compile(r"(\d+),\s?(\d+)\)")


def first_comment(path):
    m = re.search(r"<!--(.*?)-->", open(path, encoding="utf-8").read(), re.S)
    return " ".join(m.group(1).split()) if m else ""


def shown_parts(node, base=(0.0, 0.0), path=""):
    """(picture name, centre in design pixels from the template origin, y up, object path) of every part."""
    if not isinstance(node, dict):
        return
    local = node.get("rectPx") or node.get("positionPx")
    if local is None and isinstance(node.get("position"), list):
        local = [v * 133.4 for v in node["position"][:2] if isinstance(v, (int, float))]
    if not isinstance(local, list) or len(local) < 2:
        local = [0, 0]
    here = (base[0] + float(local[0]), base[1] + float(local[1]))
    path = path + "/" + str(node.get("name", "GameObject"))
    for comp in node.get("components", []) if isinstance(node.get("components"), list) else []:
        if isinstance(comp, dict) and comp.get("type") in ("Image", "SpriteRenderer"):
            sprite = comp.get("sprite")
            name = sprite.get("name") if isinstance(sprite, dict) else sprite
            if isinstance(name, str):
                yield name, here, path
    for child in node.get("children", []) if isinstance(node.get("children"), list) else []:
        yield from shown_parts(child, here, path)


def placement_problems(content, found):
    """Parts a room or close-up template shows away from the centre their drawing names."""
    problems = []
    for kind, to_pixels in (("rooms", lambda x, y: (375 + x, 500 + ROOM_CY - y)),
                            ("spares", lambda x, y: (300 + x, 300 - y))):
        for path in sorted(glob.glob(os.path.join(content, kind, "*.json"))):
            try:
                template = json.load(open(path, encoding="utf-8"))
            except (OSError, ValueError) as err:
                problems.append(f"{kind}/{os.path.basename(path)}: not readable ({err}); placements not checked")
                continue
            for name, (x, y), where in shown_parts(template):
                if not name.startswith("brimvale9_object") or name not in found:
                    continue
                centres = [(int(a), int(b)) for a, b in CENTRE.findall(first_comment(os.path.join(ART, found[name][0])))]
                if not centres:
                    continue
                px, py = to_pixels(x, y)
                nearest = min(centres, key=lambda c: abs(c[0] - px) + abs(c[1] - py))
                if abs(nearest[0] - px) > PLACEMENT_SLACK or abs(nearest[1] - py) > PLACEMENT_SLACK:
                    problems.append(f"{kind}/{os.path.basename(path)}: '{where}' shows {name} at "
                                    f"({px:.0f},{py:.0f}); its drawing sits at {nearest}")
    return problems


def self_test():
    """Runs the placement check on a throwaway content folder: one good part, then each way to break it."""
    import tempfile
    global ART
    part = ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">\n'
            '  <!-- Test part, bg_game09_01 (400,300). -->\n</svg>\n')
    unplaced = part.replace(" (400,300)", "")

    def room(x, y, name="brimvale9_object900", offset=(0, 0), units=False):
        event = {"name": "object900", "children": [{"name": "Object", "positionPx": list(offset),
                                                    "components": [{"type": "SpriteRenderer", "sprite": name}]}]}
        if units:
            event["position"] = [x / 133.4, y / 133.4]
        else:
            event["positionPx"] = [x, y]
        return {"name": "bg_game09_01", "children": [{"name": "bg_game09_01", "children": [
            {"name": "EventArea", "children": [event]}]}]}

    # (what, template, the part's drawing, how many problems the check must report)
    cases = [
        ("part where its drawing says", room(25, 197), part, 0),
        ("part a little off, within the slack", room(33, 189), part, 0),
        ("part moved across the room", room(-175, 197), part, 1),
        ("part offset from its event object", room(0, 197, offset=(25, 0)), part, 0),
        ("part offset the wrong way", room(0, 197, offset=(-25, 0)), part, 1),
        ("event object placed in world units", room(25, 197, units=True), part, 0),
        ("part whose drawing names no centre", room(-175, 197), unplaced, 0),
        ("a picture that is not a part", room(-175, 197, "brimvale9_item001"), part, 0),
        ("template that is not JSON", None, part, 1),
    ]
    failures = 0
    saved = ART
    for what, template, drawing, expected in cases:
        with tempfile.TemporaryDirectory() as tmp:
            ART = os.path.join(tmp, "art")
            os.makedirs(os.path.join(ART, "objects"))
            os.makedirs(os.path.join(tmp, "rooms"))
            with open(os.path.join(ART, "objects", "brimvale9_object900.svg"), "w", encoding="utf-8") as f:
                f.write(drawing)
            with open(os.path.join(tmp, "rooms", "bg_game09_01.json"), "w", encoding="utf-8") as f:
                f.write(json.dumps(template) if template is not None else "{not json")
            got = placement_problems(tmp, pictures())
        ART = saved
        if len(got) != expected:
            failures += 1
            print(f"FAIL {what}: expected {expected} problem(s), got {got}")
    print(f"art check self-test: {len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


def main():
    global ART
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) == 3 and sys.argv[1] == "--art":
        ART = sys.argv[2]
    found = pictures()
    problems = []
    for name in needed():
        if name not in found:
            problems.append(f"missing picture {name}")
    for name in BUILTIN:
        if name not in found or not found[name][0].startswith("builtin" + os.sep):
            problems.append(f"missing built-in sprite builtin/{name}.svg")
    for number in BY_IMAGE:
        if not any(re.fullmatch(f"brimvale9_object{number}[A-Za-z]", n) for n in found):
            problems.append(f"missing image picture brimvale9_object{number} + one letter")
    for name, (rel, size) in sorted(found.items()):
        if size is None:
            problems.append(f"{rel}: no pixel width/height on <svg>")
            continue
        want = expected_size(name)
        if want and size != want:
            problems.append(f"{rel}: {size[0]}x{size[1]}, expected {want[0]}x{want[1]}")
    # The story dialog shows the opening over the first room picture and the endings over bg_ending01.
    story = [found.get(n, (None, None))[1] for n in ("brimvale9_bg_game01_01", "brimvale9_bg_ending01")]
    if None not in story and story[0] != story[1]:
        problems.append(f"story backdrops differ in size: bg_game01_01 {story[0]}, bg_ending01 {story[1]}")
    for puzzle, suffixes in BUTTON_SETS.items():
        sizes = {found[n][1] for n in (f"brimvale9_gimmick{puzzle}_bt_{s}" for s in suffixes) if n in found}
        if len(sizes) > 1:
            problems.append(f"gimmick{puzzle} buttons differ in size: {sorted(sizes)}")
    problems += placement_problems(CONTENT, found)
    for p in problems:
        print("art check: " + p, file=sys.stderr)
    print(f"art check: {len(found)} pictures, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
