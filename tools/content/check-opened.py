#!/usr/bin/env python3
"""What the player opens stays open: every object action of the room and close-up templates, checked against
the rules that keep it open.

Run:  python3 tools/content/check-opened.py              exit status 1 when an opened thing would be drawn shut
      python3 tools/content/check-opened.py --list       every object action, what it opens and what keeps it open
      python3 tools/content/check-opened.py --self-test  small broken fixtures, one fault each, and the check fires

An object action (OBJECT_ACTION) fades out the front of a drawer, door, lid or cover, or slides a door aside, for
what lies behind. The game records the action's id as a game flag when it plays (src/events/object_actions.cpp),
and a room rule of src/game/room_exceptions.cpp keyed on that flag hides the front (kOpenedOnce) or slides the
door (kSlidOnce) on every later visit and after Continue. A failure line names the file to mend:
- the action's id is not one the game plays (nothing plays, nothing is kept);
- no rule keeps the action's object open in its picture rectangle, or the rule is of the wrong kind;
- a keeping rule names an action that no template plays on that object;
- the game no longer records a played action in the game flags.
"""
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import code_ids  # noqa: E402
import self_test as self_test_cases  # noqa: E402

PREFIX = "brimvale9_"
KEEPING_RULES = ("kOpenedOnce", "kSlidOnce")
# The line of object_actions.cpp that records a played action; without it no rule has a flag to read.
RECORDS_ACTION = re.compile(r"SetGameFlag\(\s*thisEventItem\.eventId\s*,\s*true\s*\)")


def children(node):
    kids = node.get("children", []) if isinstance(node, dict) else []
    return [k for k in kids if isinstance(k, dict)] if isinstance(kids, list) else []


def components(node):
    comps = node.get("components", [])
    return [c for c in comps if isinstance(c, dict)] if isinstance(comps, list) else []


def picture_id(node):
    for c in components(node):
        if c.get("type") in ("Image", "SpriteRenderer"):
            sprite = c.get("sprite")
            sprite = sprite.get("name") if isinstance(sprite, dict) else sprite
            if isinstance(sprite, str):
                return sprite[len(PREFIX):] if sprite.startswith(PREFIX) else sprite
    return None


def actions_in(rel, node, rect=None):
    """(file, rectangle, event object, action id, picture id of its Object) of every object action under node."""
    if any(k.get("name") == "EventArea" for k in children(node)) and isinstance(node.get("name"), str):
        rect = node["name"]
    found = []
    for c in components(node):
        if c.get("type") != "TouchEvent":
            continue
        for entry in c.get("eventItemList", []) or []:
            if isinstance(entry, dict) and entry.get("eventType") in ("OBJECT_ACTION", 10):
                shown = [picture_id(k) for k in children(node) if k.get("name") == "Object"]
                found.append((rel, rect, node.get("name"), entry.get("eventId", ""), shown[0] if shown else None))
    for kid in children(node):
        found += actions_in(rel, kid, rect)
    return found


def read_templates(root):
    templates = {}
    for folder in ("rooms", "spares"):
        for path in sorted(glob.glob(os.path.join(root, "content", folder, "*.json"))):
            with open(path, encoding="utf-8") as f:
                templates[os.path.relpath(path, root)] = json.load(f)
    return templates


def read_code(root):
    """(action id -> sound, the sliding action's id, whether a played action is recorded, exception rows)."""
    code = code_ids.read(root)
    with open(os.path.join(root, code_ids.ACTIONS_CPP), encoding="utf-8") as f:
        text = f.read()
    slide = re.search(r'kSlideAction\s*=\s*"(ac\d{3})"', text)
    return code.actions, slide.group(1) if slide else None, bool(RECORDS_ACTION.search(text)), code.exceptions


def keeping_row(rows, action):
    _, rect, _, aid, oid = action
    for row in rows:
        if row.flag == aid and row.object_id == oid and rect in (row.rect1, row.rect2):
            return row
    return None


def run(templates, known, slide, records, rows):
    """Error lines and the listing, for templates {file: json} and the code's tables."""
    actions = []
    for rel, data in sorted(templates.items()):
        actions += actions_in(rel, data)
    errors, listing = [], []
    exc = code_ids.EXCEPTIONS_CPP
    if not records:
        errors.append("error: %s: a played action is no longer recorded in the game flags, so no room rule can "
                      "keep what it opened open" % code_ids.ACTIONS_CPP)
    for action in actions:
        rel, rect, event, aid, oid = action
        where = "%s: %s/%s" % (rel, rect, event)
        if aid not in known:
            errors.append("error: %s: %s is not an action the game plays (%s): nothing opens and nothing is kept"
                          % (where, aid or "(no id)", code_ids.ACTIONS_CPP))
            continue
        if oid is None:
            errors.append("error: %s: %s has no Object picture for a rule to keep open" % (where, aid))
            continue
        want = "kSlidOnce" if aid == slide else "kOpenedOnce"
        row = keeping_row(rows, action)
        if row is None:
            errors.append("error: %s: %s opens %s, but no saved state keeps it open: add {\"%s\", \"%s\", \"\", \"\", "
                          "Rule::%s, \"%s\"} to %s" % (where, aid, oid, oid, rect, want, aid, exc))
        elif row.rule != want:
            errors.append("error: %s:%d: %s: the rule for %s is %s; the action %s it (%s)"
                          % (exc, row.line, oid, aid, row.rule, "slides" if want == "kSlidOnce" else "fades",
                             want))
        listing.append("%s  %-14s %-10s %s" % (aid, rect, oid, "kept by %s:%d" % (exc, row.line) if row else "NOT KEPT"))
    played = {(aid, oid, rect) for _, rect, _, aid, oid in actions}
    for row in rows:
        if row.rule in KEEPING_RULES and not any((row.flag, row.object_id, r) in played
                                                 for r in (row.rect1, row.rect2) if r):
            errors.append("error: %s:%d: %s: the rule keeps the action %s open, but no template plays it on this "
                          "object in %s" % (exc, row.line, row.object_id, row.flag, row.rect1))
    return errors, listing


# --- self-test ----------------------------------------------------------------------------------------------

def fixture():
    """A drawer with the memo inside, a close-up's sliding safe door, the code's tables that keep both open."""
    def event(name, action, layer):
        return {"name": name, "layer": layer, "components": [
            {"type": "TouchEvent", "eventItemList": [{"eventType": "OBJECT_ACTION", "eventId": action}]}],
            "children": [{"name": "Object", "components": [{"type": "SpriteRenderer", "sprite": PREFIX + name},
                                                           {"type": "ObjectFader"}]},
                         {"name": "TouchPoint", "components": [{"type": "BoxCollider2D"}]}]}
    desk = {"name": "bg_game01_02", "children": [{"name": "bg_game01_02", "children": [
        {"name": "EventArea", "children": [
            {"name": "item004", "components": [{"type": "TouchEvent", "eventItemList": [
                {"eventType": "GET_ITEM", "eventId": "item004", "eventLockIdList": ["ac002"]}]}]},
            event("object007", "ac002", "MainRoom")]}]}]}
    plate = {"name": "spare026", "children": [{"name": "EventArea", "children": [event("object090", "ac015",
                                                                                       "SparePopup")]}]}
    Row = code_ids.ExceptionRow
    rows = [Row("object132", "bg_game01_03", "", "", "kHiddenOnce", "gimmick002", line=20),
            Row("object007", "bg_game01_02", "", "", "kOpenedOnce", "ac002", line=21),
            Row("object090", "spare026", "", "", "kSlidOnce", "ac015", line=22)]
    return {"templates": {"content/rooms/bg_game01_02.json": desk, "content/spares/spare026.json": plate},
            "known": {"ac002": "se_opendrawer", "ac015": "se_putstep"}, "slide": "ac015", "records": True,
            "rows": rows}


def drawer(f):
    return f["templates"]["content/rooms/bg_game01_02.json"]["children"][0]["children"][0]["children"][1]


def add_lid(f):
    lid = json.loads(json.dumps(drawer(f)).replace("object007", "object008").replace("ac002", "ac003"))
    f["templates"]["content/rooms/bg_game01_02.json"]["children"][0]["children"][0]["children"].append(lid)
    f["known"]["ac003"] = "se_opentoilet"


def set_rule(index, **fields):
    return lambda f: f["rows"].__setitem__(index, f["rows"][index].__class__(
        **{**f["rows"][index].__dict__, **fields}))


# (what is broken, the change, text one error line holds)
SELF_TEST_CASES = [
    ("a new container whose opening no rule keeps", add_lid, "ac003 opens object008, but no saved state keeps it"),
    ("the rule keeps another object", set_rule(1, object_id="object006"), "ac002 opens object007, but no saved"),
    ("the rule keeps it in another room", set_rule(1, rect1="bg_game01_01"), "ac002 opens object007, but no saved"),
    ("the rule waits for another flag", set_rule(1, flag="ke002"), "ac002 opens object007, but no saved"),
    ("a faded front kept by the sliding rule", set_rule(1, rule="kSlidOnce"), "the rule for ac002 is kSlidOnce"),
    ("the sliding door kept by the fading rule", set_rule(2, rule="kOpenedOnce"), "the rule for ac015 is kOpenedOnce"),
    ("an action id the game does not play", lambda f: f["known"].pop("ac002"), "ac002 is not an action the game"),
    ("an action without its Object", lambda f: drawer(f)["children"].pop(0), "ac002 has no Object picture"),
    ("a played action is not recorded", lambda f: f.__setitem__("records", False), "no longer recorded"),
    ("a keeping rule for an action no template plays", lambda f: drawer(f)["components"][0].__setitem__(
        "eventItemList", []), "the rule keeps the action ac002 open, but no template plays it"),
]


def self_test():
    def errors_of(breaker):
        checked = fixture()
        if breaker:
            breaker(checked)
        return run(**checked)[0]
    return self_test_cases.run_cases(errors_of, SELF_TEST_CASES)


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
    if argv not in ([], ["--list"]):
        print(__doc__)
        return 2
    try:
        known, slide, records, rows = read_code(ROOT)
        templates = read_templates(ROOT)
    except (OSError, ValueError, code_ids.CodeShapeError) as exc:
        print("error: check-opened: cannot read the content or the code: %s" % exc)
        return 1
    errors, listing = run(templates, known, slide, records, rows)
    if argv == ["--list"]:
        print("\n".join(listing))
    for e in errors:
        print(e)
    print("check-opened: %s" % ("%d problem(s)" % len(errors) if errors else
                                "every object action's opening is kept (%d actions)" % len(listing)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
