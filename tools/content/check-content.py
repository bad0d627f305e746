#!/usr/bin/env python3
"""The one content check the data build runs before it makes the bundles.

Run:  python3 tools/content/check-content.py              exit status 1 when anything is wrong
      python3 tools/content/check-content.py --self-test  break copies of the content and code, one thing
                                                          at a time, and show that each check fires

It runs the table, picture, template and puzzle checkers (the last two read the key events and puzzle families
from the code too) and the check that what object actions open stays open (check-opened.py), then checks what
the C++ code names against the content (the ids are read from the sources by code_ids.py, so the two cannot drift apart):
- every message, item, close-up, puzzle, room, story and tutorial id the code names has its table row, and
  the close-ups, puzzles and rooms their templates;
- every sound and music the code plays has its recipe, every picture it loads by name its drawing;
- every key-event id has a handler, every catalogue row is reachable, every key event a touch starts is
  named by a template, and the object a key event recognises is shown by an "Object" child of a template;
- every rule of the room exception table names a picture rectangle that exists, an "Object" child there
  (under the event object the rule names) showing its object, and a flag the game sets.
Each failure line names the file to mend and the id.
"""
import concurrent.futures
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import code_ids  # noqa: E402

PREFIX = "brimvale9_"
# The checkers of each kind of content, run as they are from ctest (paths relative to the root).
SUB_CHECKS = [
    ("tables", ["content/tables/check.py"]),
    ("pictures", ["tools/art/check.py"]),
    ("templates", ["tools/content/check-templates.py", "--complete"]),
    ("puzzles", ["tools/content/check-gimmicks.py"]),
    ("opened", ["tools/content/check-opened.py"]),
]
# Literal kind -> (table the id needs a row in, template folder it needs a file in or None).
TABLE_OF = {
    "message": ("messages", None), "item": ("items", None), "spare": ("spares", "spares"),
    "gimmick": ("gimmicks", "gimmicks"), "room": ("rooms", "rooms"), "story": ("stories", None),
    "tutorial": ("tutorial", None),
}


# Exception rules whose object the room template does not show as an "Object" yet, so the rule has nothing to act
# on. Each is printed as a note on every run, and so is one that has been mended since.
AWAITING_TEMPLATE = {}


class Report:
    def __init__(self):
        self.lines = []
        self.notes = []

    def note(self, where, rid, text):
        self.notes.append("note: %s: %s: %s" % (where, rid, text))

    def error(self, where, rid, text):
        self.lines.append("error: %s: %s: %s" % (where, rid, text) if rid else "error: %s: %s" % (where, text))


# --- content as the code sees it ---------------------------------------------------------------------------

def read_tables(root):
    tables = {}
    for path in glob.glob(os.path.join(root, "content", "tables", "*.tsv")):
        rows = {}
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f.read().split("\n"):
                if line:
                    rows.setdefault(line.split("\t", 1)[0], line.split("\t"))
        tables[os.path.basename(path)[:-4]] = rows
    return tables


def picture_of(node):
    for c in node.get("components", []) if isinstance(node.get("components"), list) else []:
        if isinstance(c, dict) and c.get("type") in ("Image", "SpriteRenderer"):
            sprite = c.get("sprite")
            sprite = sprite.get("name") if isinstance(sprite, dict) else sprite
            if isinstance(sprite, str):
                return c["type"], sprite
    return None, None


def picture_id(sprite):
    """The object id a picture shows: the prefix dropped, and a state letter after the number."""
    name = sprite[len(PREFIX):] if sprite.startswith(PREFIX) else sprite
    m = re.fullmatch(r"(object\d{3})[A-Za-z]", name)
    return m.group(1) if m else name


def children(node):
    kids = node.get("children", [])
    return [k for k in kids if isinstance(k, dict)] if isinstance(kids, list) else []


class Templates:
    """Picture rectangles, the key events templates name and the "Object" children they show."""

    def __init__(self, root, report):
        self.files = {}          # (folder, stem) -> path relative to root
        self.rects = {}          # rectangle name -> (file, node)
        self.key_events = {}     # key event id -> [file]
        self.objects = []        # (file, rect, event object name, Object node, sprite)
        for folder in ("rooms", "spares", "items", "gimmicks"):
            for path in sorted(glob.glob(os.path.join(root, "content", folder, "*.json"))):
                rel = os.path.relpath(path, root)
                self.files[(folder, os.path.basename(path)[:-5])] = rel
                try:
                    with open(path, encoding="utf-8") as f:
                        data = json.load(f)
                except (OSError, ValueError) as exc:
                    report.error(rel, None, "cannot be read (%s)" % exc)
                    continue
                if isinstance(data, dict) and folder != "gimmicks":
                    self.walk(rel, data, None)

    def walk(self, rel, node, rect):
        names = {k.get("name") for k in children(node)}
        if "EventArea" in names and isinstance(node.get("name"), str):
            self.rects.setdefault(node["name"], (rel, node))
            rect = node["name"]
        for c in node.get("components", []) if isinstance(node.get("components"), list) else []:
            if isinstance(c, dict) and c.get("type") == "TouchEvent":
                for entry in c.get("eventItemList", []) or []:
                    if isinstance(entry, dict) and entry.get("eventType") == "KEY_EVENT":
                        self.key_events.setdefault(entry.get("eventId"), []).append(rel)
        for kid in children(node):
            if kid.get("name") == "Object":
                _, sprite = picture_of(kid)
                if sprite:
                    self.objects.append((rel, rect, node.get("name"), kid, sprite))
            self.walk(rel, kid, rect)

    def objects_in(self, rect):
        """(event object name, object id) of every "Object" child under the rectangle's EventArea."""
        return [(event, picture_id(sprite)) for _, r, event, _, sprite in self.objects if r == rect]


def art_names(root):
    return {os.path.basename(p)[:-4] for p in glob.glob(os.path.join(root, "content", "art", "**", "*.svg"),
                                                        recursive=True)}


# --- the checks ---------------------------------------------------------------------------------------------

def check_named_ids(code, tables, templates, report):
    for kind, (table, folder) in TABLE_OF.items():
        for rid, files in sorted(code.literals[kind].items()):
            if rid not in tables.get(table, {}):
                report.error("content/tables/%s.tsv" % table, rid, "named by %s, but the table has no row" % files[0])
            if folder and (folder, rid) not in templates.files and rid not in templates.rects:
                report.error("content/%s" % folder, rid, "named by %s, but there is no template" % files[0])


def check_assets(root, code, templates, report):
    art = art_names(root)
    sounds = {s: ["src/events/object_actions.cpp"] for s in code.actions.values()}
    for key, files in code.literals["sound"].items():
        sounds.setdefault(key, files)
    for key, files in sorted(sounds.items()):
        if not os.path.isfile(os.path.join(root, "content", "audio", "se", key + ".sfx")):
            report.error("content/audio/se", key, "played by %s, but there is no recipe %s.sfx" % (files[0], key))
    for name, files in sorted(code.literals["music"].items()):
        if not os.path.isfile(os.path.join(root, "content", "audio", "bgm", PREFIX + name + ".music")):
            report.error("content/audio/bgm", name, "played by %s, but there is no recipe %s%s.music"
                         % (files[0], PREFIX, name))
    for name, files in sorted(code.literals["picture"].items()):
        if name not in art:
            report.error("content/art", name, "loaded by %s, but there is no drawing %s.svg" % (files[0], name))
    for rel, rect, event, _, sprite in templates.objects:
        if sprite.startswith(PREFIX) and sprite not in art:
            report.error(rel, sprite, "the Object under %s/%s shows a picture that has no drawing" % (rect, event))


def check_key_events(code, tables, templates, report):
    ids = set(code.key_event_ids)
    for kid in code.key_event_ids:
        if kid not in code.custom_handlers and kid not in code.catalogue:
            report.error(code_ids.KEY_EVENTS_CPP, kid, "has neither a handler nor a catalogue row")
        if kid not in templates.key_events and kid not in code.run_directly:
            report.error("content/rooms, content/spares", kid, "no template starts this key event")
    for kid, row in sorted(code.catalogue.items()):
        if kid not in ids and kid not in code.run_directly:
            report.error("%s:%d" % (code_ids.CATALOGUE_CPP, row.line), kid,
                         "catalogue row that no id list binds and no code runs")
    for kid in sorted(set(templates.key_events) - ids):
        report.error(templates.key_events[kid][0], kid, "KEY_EVENT id that the code does not know")
    shown = {}
    for rel, _, _, _, sprite in templates.objects:
        shown.setdefault(sprite, rel)
    for kid, (source, oid) in sorted(code.identified.items()):
        if oid not in tables.get("objects", {}):
            report.error("content/tables/objects.tsv", oid, "key event %s recognises this object, but the table "
                         "has no row" % kid)
        exact = PREFIX + oid
        if not any(s == exact or (source == "I" and s[:-1] == exact and s[-1].isalpha()) for s in shown):
            report.error("content/rooms, content/spares", oid, "key event %s recognises this object, but no "
                         "template has an Object showing it" % kid)


def check_exceptions(code, tables, templates, report):
    known_flags = (set(code.key_event_ids) | set(code.catalogue) | code.floor_flags |
                   {f for f, files in code.literals["flag"].items() if files != [code_ids.EXCEPTIONS_CPP]} |
                   set(tables.get("gimmicks", {})) | set(code.actions))
    related = {oid: f[3] for oid, f in tables.get("objects", {}).items() if len(f) > 3 and f[3]}
    for row in code.exceptions:
        where = "%s:%d" % (code_ids.EXCEPTIONS_CPP, row.line)
        for rect in filter(None, (row.rect1, row.rect2)):
            if rect not in templates.rects:
                report.error(where, row.object_id, "the rule's picture rectangle %s is in no template" % rect)
                continue
            found = templates.objects_in(rect)
            # A changed object shows its related picture, and the rules are tried for that id too.
            found += [(event, related[oid]) for event, oid in found if oid in related]
            present = any(oid == row.object_id and (not row.event_name or event == row.event_name)
                          for event, oid in found)
            awaited = AWAITING_TEMPLATE.get((row.object_id, rect))
            if present and awaited:
                report.note("tools/content/check-content.py", row.object_id,
                            "%s now shows this object: it can leave AWAITING_TEMPLATE" % rect)
            elif awaited:
                report.note(templates.rects[rect][0], row.object_id, "no Object for the exception rule at %s: %s"
                            % (where, awaited))
            elif not present:
                under = "EventArea/%s/Object" % (row.event_name or "*")
                report.error(where, row.object_id, "%s has no %s showing this object (%s)"
                             % (rect, under, templates.rects[rect][0]))
        if row.flag and row.flag not in known_flags:
            report.error(where, row.object_id, "the rule's flag %s is set nowhere in the game" % row.flag)
        if not row.flag and row.rule in ("kRaise", "kHiddenOnce", "kShownOnce", "kOpenedOnce", "kSlidOnce"):
            report.error(where, row.object_id, "rule %s needs a flag" % row.rule)


def run_sub_checks(root, report):
    for name, argv in SUB_CHECKS:
        proc = subprocess.run([sys.executable, os.path.join(root, argv[0])] + argv[1:], cwd=root,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if proc.returncode != 0:
            lines = [l for l in proc.stdout.splitlines() if l.strip()]
            report.lines.extend("%s (%s)" % (l, argv[0]) for l in lines)
            report.lines.append("error: %s: the %s check failed" % (argv[0], name))


def run(root, sub_checks=True):
    report = Report()
    if sub_checks:
        run_sub_checks(root, report)
    try:
        code = code_ids.read(root)
    except code_ids.CodeShapeError as exc:
        report.error(str(exc).split(":", 1)[0], None, "the ids cannot be read from the code: %s" % exc)
        return report
    tables = read_tables(root)
    templates = Templates(root, report)
    check_named_ids(code, tables, templates, report)
    check_assets(root, code, templates, report)
    check_key_events(code, tables, templates, report)
    check_exceptions(code, tables, templates, report)
    return report


# --- self-test ----------------------------------------------------------------------------------------------

def overlay(root, tmp, rel):
    """Make rel a real copy inside tmp, every other path a link to the real tree."""
    src, dst = root, tmp
    parts = rel.split("/")
    for i, part in enumerate(parts):
        for entry in os.listdir(src):
            if entry != part and not os.path.lexists(os.path.join(dst, entry)):
                os.symlink(os.path.join(src, entry), os.path.join(dst, entry))
        src, dst = os.path.join(src, part), os.path.join(dst, part)
        if os.path.islink(dst):
            os.unlink(dst)
        if i < len(parts) - 1:
            os.makedirs(dst, exist_ok=True)
    if os.path.isfile(src):
        shutil.copyfile(src, dst)
    return dst


def replace(rel, old, new):
    def apply(path):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if old not in text:
            raise AssertionError("self-test: %r is not in %s" % (old, rel))
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, 1))
    return rel, apply


def drop_line(rel, start):
    def apply(path):
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        kept = [l for l in lines if not l.startswith(start)]
        if len(kept) == len(lines):
            raise AssertionError("self-test: no line of %s starts with %r" % (rel, start))
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(kept))
    return rel, apply


def remove(rel):
    return rel, os.unlink


CAT, EXC, KEYS = code_ids.CATALOGUE_CPP, code_ids.EXCEPTIONS_CPP, code_ids.KEY_EVENTS_CPP
# (what is broken, the change, text every expected failure line holds)
SELF_TEST_CASES = [
    ("a message the code shows has no row", drop_line("content/tables/messages.tsv", "me_d000037\t"),
     ["content/tables/messages.tsv: me_d000037: named by"]),
    ("the code names a message id that was never written", replace(CAT, '"me_d000037"', '"me_d000099"'),
     ["content/tables/messages.tsv: me_d000099"]),
    ("an item the code takes has no row", drop_line("content/tables/items.tsv", "item017\t"),
     ["content/tables/items.tsv: item017"]),
    ("a close-up the code opens has no template", remove("content/spares/spare053.json"),
     ["content/spares: spare053: named by"]),
    ("a puzzle the code unlocks has no template", remove("content/gimmicks/gimmick021.json"),
     ["content/gimmicks: gimmick021"]),
    ("a sound the code plays has no recipe", remove("content/audio/se/se_balloon.sfx"),
     ["content/audio/se: se_balloon"]),
    ("an action's sound has no recipe", replace("src/events/object_actions.cpp", '"se_manhole"', '"se_manhol"'),
     ["content/audio/se: se_manhol:"]),
    ("music the code plays has no recipe", remove("content/audio/bgm/brimvale9_bgm_game02.music"),
     ["content/audio/bgm: bgm_game02"]),
    ("a picture the code loads has no drawing", remove("content/art/ads/brimvale9_ad_banner01.svg"),
     ["content/art: brimvale9_ad_banner01"]),
    ("a key-event id without a handler", replace(KEYS, '"ke042"};', '"ke042", "ke043"};'),
     ["src/events/key_events.cpp: ke043: has neither"]),
    ("a template names a key event the code lacks",
     replace("content/spares/spare013.json", '"eventId": "ke012"', '"eventId": "ke112"'),
     ["content/spares/spare013.json: ke112: KEY_EVENT id", "ke012: no template starts"]),
    ("the object a key event recognises is in no template",
     replace("content/spares/spare019.json", "brimvale9_object065", "brimvale9_object165"),
     ["object065: key event ke019 recognises this object, but no template",
      "room_exceptions.cpp:", "object065: spare019 has no EventArea/*/Object"]),
    ("a key-event object without its objects row", drop_line("content/tables/objects.tsv", "object119\t"),
     ["content/tables/objects.tsv: object119: key event ke041"]),
    ("an exception rule on a rectangle that does not exist", replace(EXC, '"object128", "spare050"',
                                                                     '"object128", "spare055"'),
     ["object128: the rule's picture rectangle spare055 is in no template"]),
    ("an exception rule under an event object that does not exist", replace(EXC, '"", "Event6"', '"", "Event9"'),
     ["object032: bg_game08_01 has no EventArea/Event9/Object"]),
    ("an exception rule on a flag nothing sets", replace(EXC, 'kHiddenOnce, "ke013"}', 'kHiddenOnce, "ke113"}'),
     ["object055: the rule's flag ke113 is set nowhere"]),
    ("the code recognises a key event's object by another picture",
     replace(CAT, '"ke012", P::Image, "object047"', '"ke012", P::Image, "object147"'),
     ["content/tables/objects.tsv: object147: key event ke012", "named 'brimvale9_object147' plus one letter"]),
    ("a key event now fades an object that has no fader",
     replace(CAT, 'S(Op::Sound, "se_balloon")', 'S(Op::Sound, "se_balloon"), S(Op::FadeOutTouched)'),
     ["ke012 fades its Object out; it needs an EventFader", "the templates check failed"]),
    ("a puzzle answer with more positions than its template has controls",
     replace("src/puzzles/switch_panels.cpp", 'SwitchPanel("007", 13,', 'SwitchPanel("007", 14,'),
     ["the answer has 14 positions", "the puzzles check failed"]),
    ("a drawer that opens, but no rule keeps it open",
     replace(EXC, '{"object007", "bg_game01_02", "", "", Rule::kOpenedOnce, "ac002"},', ""),
     ["ac002 opens object007, but no saved state keeps it open", "the opened check failed"]),
    ("the code no longer has the shape the ids are read from", replace(KEYS, "kKeyEventIds{", "kIds{"),
     ["src/events/key_events.cpp: the ids cannot be read"]),
    ("a text lacks its English", replace("content/tables/objects.tsv",
                                         "\tAn iron fetter locked around your ankle. It has a small keyhole.", "\t"),
     ["objects.tsv:1: English text is empty", "the tables check failed"]),
    ("an English page longer than the message box", replace("content/tables/messages.tsv",
                                                            "\tYou plug the drain.\\n", "\t" + "x" * 116 + "\\n"),
     ["messages.tsv:40: English page too long"]),
    ("a text that shows an id", replace("content/tables/spares.tsv", "\tThe fuse box,", "\tspare019: The fuse box,"),
     ["spares.tsv:15: English text shows an internal id"]),
    ("a room's neighbour does not exist", replace("content/tables/rooms.tsv", "bg_game01_02\tbg_game01_01\t\t",
                                                  "bg_game01_02\tbg_game01_09\t\t"),
     ["neighbour bg_game01_09 is not a room"]),
]


def self_test(root):
    failed = 0
    clean = run(root)
    if clean.lines:
        print("self-test: the real content must pass first:\n" + "\n".join(clean.lines))
        return 1
    def broken_run(case):
        _, (rel, change), _ = case
        with tempfile.TemporaryDirectory() as tmp:
            change(overlay(root, tmp, rel))
            return run(tmp).lines

    # The cases share nothing but the read-only real tree, so they run side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(broken_run, SELF_TEST_CASES))
    for (what, _, expected), lines in zip(SELF_TEST_CASES, results):
        missing = [e for e in expected if not any(e in l for l in lines)]
        if missing:
            failed += 1
            print("FAIL %s: expected %s, got:\n  %s" % (what, missing, "\n  ".join(lines) or "(nothing)"))
        else:
            print("ok   %s" % what)
    print("%d passed, %d failed" % (len(SELF_TEST_CASES) - failed, failed))
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test(ROOT)
    if argv[1:]:
        print(__doc__)
        return 2
    report = run(ROOT)
    for line in report.notes + report.lines:
        print(line)
    if report.lines:
        print("check-content: %d problem(s); the game data is not built" % sum(
            1 for l in report.lines if l.startswith("error:")))
        return 1
    print("check-content: tables, pictures, sounds, templates and the code's ids agree")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
