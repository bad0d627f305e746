#!/usr/bin/env python3
"""Checks the text tables in this folder before they go into the bundles.

Run: python3 content/tables/check.py   (exit status 1 when anything is wrong)

What it looks for: the file format the loaders rely on (LF only, final LF, TAB fields, no header),
the field count of each table, ids in their schemes and unique, room neighbours that exist, the full
set of fixed ids (messages, puzzles, items, stories), both languages filled in, story pages numbered
1, 2, 3 ... in order, synthesis and material ids that exist, and texts that fit the message box.
"""
import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))

# table file -> (fields read by the game, id pattern)
TABLES = {
    "hints.tsv": (7, r"hint\d{3}"),
    "items.tsv": (9, r"item\d{3}"),
    "messages.tsv": (3, r"me_d\d{6}"),
    "objects.tsv": (4, r"object\d{3}"),
    "rooms.tsv": (7, r"bg_game\d{2}_\d{2}.?"),
    "spares.tsv": (3, r"spare\d{3}"),
    "stories.tsv": (4, r"story\d{3}"),
    "gimmicks.tsv": (5, r"gimmick\d{3}"),
    "tutorial.tsv": (4, r"tutorial001"),
}

# Columns holding player-facing text, as (Japanese, English) pairs.
TEXT_PAIRS = {
    "hints.tsv": [(1, 2), (3, 4), (5, 6)],
    "items.tsv": [(2, 3), (4, 5)],
    "messages.tsv": [(1, 2)],
    "objects.tsv": [(1, 2)],
    "rooms.tsv": [(5, 6)],
    "spares.tsv": [(1, 2)],
    "stories.tsv": [(2, 3)],
    "gimmicks.tsv": [(1, 2), (3, 4)],
    "tutorial.tsv": [(2, 3)],
}

# Only messages and hints turn the two characters backslash + n into a page or line break;
# anywhere else they would be shown as they stand.
PAGED = {"messages.tsv", "hints.tsv"}

# Message box: three lines of about 40 half-width cells per page; English wraps at word ends and
# loses a few cells on each line, so its pages stop at 115 characters.
PAGE_CELLS = 120
PAGE_CELLS_EN = 115
# Story lines and the header room name are shorter still.
LINE_CELLS = {"stories.tsv": 96, "tutorial.tsv": 96}
ROOM_NAME_CELLS = 24
# The closing line of an ending is written the same way in both languages.
END_MARK = re.compile(r"[―\- ]*(TRUE|NORMAL|BAD) END[―\- ]*")

FIXED_IDS = {
    "messages.tsv": {"me_d%06d" % n for n in range(1, 68)},
    "gimmicks.tsv": {"gimmick%03d" % n for n in range(1, 22)},
    "items.tsv": {"item%03d" % n for n in range(1, 54)},
    "stories.tsv": {"story%03d" % n for n in range(1, 5)},
    "tutorial.tsv": {"tutorial001"},
    "rooms.tsv": {"bg_game%02d_%02d" % (a, v) for a, vs in
                  {1: 5, 2: 3, 3: 2, 4: 2, 5: 2, 6: 2, 7: 2, 8: 1}.items() for v in range(1, vs + 1)},
}

# Ids that key events, puzzles and the floor plan open directly.
REQUIRED_SPARES = {"spare%03d" % n for n in (
    1, 2, 4, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
    31, 32, 34, 35, 36, 37, 39, 40, 41, 44, 45, 46, 47, 49, 50, 51, 52, 53)}
REQUIRED_OBJECTS = {"object%03d" % n for n in (
    1, 2, 3, 11, 12, 13, 18, 47, 49, 54, 56, 65, 69, 76, 81, 85, 95, 96, 99, 100, 104, 107, 116,
    117, 118, 119, 124, 128, 134)}


class Report:
    def __init__(self):
        self.errors = 0

    def error(self, where, text):
        self.errors += 1
        print("error: %s: %s" % (where, text))


def cells(text):
    """Width of a text in half-width cells (full-width characters take two)."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def read_table(name, report):
    path = os.path.join(HERE, name)
    try:
        raw = open(path, "rb").read()
    except OSError as exc:
        report.error(name, "cannot read (%s)" % exc)
        return []
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        report.error(name, "not UTF-8 (%s)" % exc)
        return []
    if "\r" in text:
        report.error(name, "carriage return found; the loaders keep it in the last field")
    if raw.startswith(b"\xef\xbb\xbf"):
        report.error(name, "byte-order mark at the start would become part of the first id")
    if not text.endswith("\n"):
        report.error(name, "no final line feed; the last record would be lost")
    lines = text.split("\n")[:-1]
    rows = []
    for number, line in enumerate(lines, 1):
        rows.append((number, line.split("\t")))
    return rows


def check_table(name, rows, report):
    count, pattern = TABLES[name]
    seen = set()
    for number, fields in rows:
        where = "%s:%d" % (name, number)
        if len(fields) != count:
            report.error(where, "%d fields, expected %d" % (len(fields), count))
            continue
        rid = fields[0]
        if not re.fullmatch(pattern, rid):
            report.error(where, "id %r does not follow the scheme %s" % (rid, pattern))
        if name not in ("stories.tsv", "tutorial.tsv"):
            if rid in seen:
                report.error(where, "duplicate id %s (the first one wins)" % rid)
            seen.add(rid)
        for jp_col, en_col in TEXT_PAIRS[name]:
            check_text_pair(name, where, fields[jp_col], fields[en_col], report)
    missing = FIXED_IDS.get(name, set()) - {f[0] for _, f in rows if f}
    for rid in sorted(missing):
        report.error(name, "missing id %s" % rid)


def check_text_pair(name, where, jp, en, report):
    for lang, text in (("Japanese", jp), ("English", en)):
        if not text.strip():
            report.error(where, "%s text is empty" % lang)
            continue
        if text != text.strip():
            report.error(where, "%s text has leading or trailing blanks" % lang)
        if re.search(r"\b(me_d\d|item\d{3}|object\d{3}|spare\d{3}|gimmick\d{3}|bg_game|TODO|TBD)", text):
            report.error(where, "%s text shows an internal id or a placeholder: %r" % (lang, text))
        if "\\n" in text and name not in PAGED:
            report.error(where, "%s text holds \\n, which this table shows as it stands" % lang)
        limit = LINE_CELLS.get(name, PAGE_CELLS_EN if lang == "English" else PAGE_CELLS)
        if name == "rooms.tsv":
            limit = ROOM_NAME_CELLS
        if name == "hints.tsv":
            continue  # the hint detail page scrolls
        for page in text.split("\\n"):
            if cells(page) > limit:
                report.error(where, "%s page too long for the box (%d cells > %d): %r"
                             % (lang, cells(page), limit, page))
    if re.search(r"[ぁ-んァ-ン一-龥]", en):
        report.error(where, "English text holds Japanese characters: %r" % en)
    if not re.search(r"[ぁ-んァ-ン一-龥]", jp) and not END_MARK.fullmatch(jp):
        report.error(where, "Japanese text holds no Japanese: %r" % jp)


def check_rooms(rows, report):
    ids = {f[0] for _, f in rows if len(f) == 7}
    for number, f in rows:
        if len(f) != 7:
            continue
        where = "rooms.tsv:%d" % number
        for col, side in ((1, "left"), (2, "back"), (3, "right")):
            if f[col] and f[col] not in ids:
                report.error(where, "%s neighbour %s is not a room" % (side, f[col]))
            if f[col] == f[0]:
                report.error(where, "%s neighbour is the room itself" % side)
        if f[4] not in ("", "Y"):
            report.error(where, "sub-room column must be Y or empty, not %r" % f[4])
        is_sub = len(f[0]) == len("bg_game01_01") + 1
        if is_sub != (f[4] == "Y"):
            report.error(where, "a sub room is its parent's id plus one character, marked Y")
        if is_sub and f[0][:-1] not in ids:
            report.error(where, "parent room %s of the sub room is missing" % f[0][:-1])
    by_id = {f[0]: f for _, f in rows if len(f) == 7}
    # The fetters hold the player in the cell: only the cell itself may lead to the corridor.
    for rid, f in by_id.items():
        if "bg_game01_04" in (f[1], f[2], f[3]) and rid not in ("bg_game01_01", "bg_game01_05"):
            report.error("rooms.tsv", "%s leads to the corridor past the fetter check" % rid)
    if by_id.get("bg_game08_01", [None, "", "", ""])[1:4] != ["", "", ""]:
        report.error("rooms.tsv", "the elevator must have no move buttons; it is left by its door")


def check_items(rows, report):
    ids = {f[0] for _, f in rows if len(f) == 9}
    for number, f in rows:
        if len(f) != 9:
            continue
        where = "items.tsv:%d" % number
        if f[1] != f[0]:
            report.error(where, "icon name %r differs from the item id" % f[1])
        if not re.fullmatch(r"-?\d+", f[6]):
            report.error(where, "count %r is not a decimal integer" % f[6])
        for col, what in ((7, "synthesis"), (8, "material")):
            if f[col]:
                for piece in f[col].split(","):
                    if piece not in ids:
                        report.error(where, "%s id %r is not an item" % (what, piece))
    by_id = {f[0]: f for _, f in rows if len(f) == 9}
    # A product of synthesis must list both parts, and each part must list the product.
    for pid, f in by_id.items():
        if not f[8] or f[7]:
            continue
        parts = f[8].split(",")
        for part in parts:
            p = by_id.get(part)
            if p and p[7] and pid not in p[7].split(","):
                report.error("items.tsv", "%s lists %s as a part, but not the other way" % (pid, part))


def check_stories(name, rows, report):
    last = {}
    for number, f in rows:
        if len(f) != 4:
            continue
        where = "%s:%d" % (name, number)
        if not re.fullmatch(r"\d+", f[1]):
            report.error(where, "page %r is not a decimal integer" % f[1])
            continue
        page = int(f[1])
        prev = last.get(f[0])
        if prev is None and page != 1:
            report.error(where, "%s starts at page %d, not 1" % (f[0], page))
        if prev is not None and page not in (prev, prev + 1):
            report.error(where, "%s jumps from page %d to %d" % (f[0], prev, page))
        last[f[0]] = page
    ids = [f[0] for _, f in rows if len(f) == 4]
    for sid in set(ids):
        first, final = ids.index(sid), len(ids) - 1 - ids[::-1].index(sid)
        if ids[first:final + 1].count(sid) != final - first + 1:
            report.error(name, "the rows of %s are not consecutive" % sid)


def main():
    report = Report()
    tables = {}
    for name in TABLES:
        rows = read_table(name, report)
        tables[name] = rows
        check_table(name, rows, report)
    check_rooms(tables["rooms.tsv"], report)
    check_items(tables["items.tsv"], report)
    check_stories("stories.tsv", tables["stories.tsv"], report)
    check_stories("tutorial.tsv", tables["tutorial.tsv"], report)
    spares = {f[0] for _, f in tables["spares.tsv"]}
    for sid in sorted(REQUIRED_SPARES - spares):
        report.error("spares.tsv", "missing close-up %s" % sid)
    objects = {f[0] for _, f in tables["objects.tsv"]}
    for oid in sorted(REQUIRED_OBJECTS - objects):
        report.error("objects.tsv", "missing object %s (its key event would do nothing)" % oid)
    if report.errors:
        print("%d problem(s) found" % report.errors)
        return 1
    print("tables OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
