#!/usr/bin/env python3
"""Checks the picture set against what the game loads by name.

    tools/art/check.py [--art DIR]   # exit 0 when every needed picture exists with its expected size

Needed: a room picture for every rooms-table row, a close-up for every spares row, a puzzle background for every
gimmicks row, an icon for every items row; the title, curtain, ending and built-in sprites; every button picture a
puzzle loads by name; the object pictures whose names the key-event handlers read (exact name for the sprite
ones, name plus one letter for the image ones). Sizes: rooms 750x1000, close-ups and puzzle backgrounds 600x600,
items 240x240; the pictures one puzzle cycles through share one size, so a press does not resize the button.
"""
import glob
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


def main():
    global ART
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
    for p in problems:
        print("art check: " + p, file=sys.stderr)
    print(f"art check: {len(found)} pictures, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
