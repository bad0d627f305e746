#!/usr/bin/env python3
"""Checks the object templates of the game (rooms, close-ups, item close-ups) before they go into the bundles.

Run:  python3 tools/content/check-templates.py              exit status 1 when a template is wrong
      python3 tools/content/check-templates.py --complete   also fail on rooms, close-ups or items without a template
      python3 tools/content/check-templates.py --self-test  run the checker on broken templates it makes itself

What it looks for:
- every file parses, is a JSON object named like its file, uses only the template keys, layers, registered
  component types (the Register calls in src/) and the fields documented for them;
- the shapes the game code walks: a room's direct children each with "Canvas/Image" (the picture, no Canvas
  component) and "EventArea"; sub rooms inactive and in the rooms table; a close-up's "Image" and "EventArea";
  an item close-up's one-character state children, "a" shown first;
- every id an event names exists in its table (rooms, items, objects, spares, gimmicks, messages, key events,
  object actions, lock flags), every picture exists as content/art/**/<name>.svg, every reference resolves;
- colliders: a size wherever no picture on the same object gives one, the layer of their rectangle, a TouchEvent
  to run, a centre inside the picture;
- the rules the touch handling silently depends on: sprite or image naming of the objects key events identify,
  faders on what events fade, OBJECT_ACTION colliders on "TouchPoint" only, "Object" children of items that are
  picked up, linked objects the handlers need, entries that can never be reached, the fetter bypass, the four
  availability rules and their requirement items, no close-up opened inside a close-up, no pick-up inside an
  item close-up, no "Item" children, no text in templates, never the flag "keed1".
"""
import copy
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
sys.path.insert(0, HERE)
import code_ids  # noqa: E402
import self_test as self_test_cases  # noqa: E402

PREFIX = "brimvale9_"
ROOM_W, ROOM_H, ROOM_CY = 750, 1000, -3      # room picture between the 170 px header and the 164 px footer
SPARE_W = 600
PX_PER_UNIT = 133.4

TEMPLATE_KEYS = {"name", "active", "layer", "position", "positionPx", "rotation", "scale", "size", "sizePx",
                 "rectPx", "components", "children"}
LAYERS = {"Default", "UI", "MainRoom", "SubRoom", "SparePopup", "ItemPopup", "GimmickPopup", "GameParts"}
# Component types a room, close-up or item template may use, with their documented fields.
LENGTHS = {"size", "offset"}
FIELDS = {
    "SpriteRenderer": {"sprite", "color", "sortingOrder"},
    "Image": {"sprite", "color", "raycastTarget", "nativeSize"},
    "BoxCollider2D": {"size", "offset"},
    "TouchEvent": {"eventItemList"},
    "EventFader": set(), "ObjectFader": set(), "ObjectSwitcher": set(), "EventRotater": set(),
    "EventSlider": set(), "ObjectShaker": set(),
    "ParticleEmitter": {"sprite", "color", "count", "lifetime", "speed", "size", "sortingOrder"},
    "Animation": {"clips", "defaultClip", "playAutomatically"},
    "AudioSource": {"clip", "volume", "loop", "playOnAwake"},
    "brimvale9SpareController040": {"first", "second", "third", "fourth", "fifth", "sixth"},
}
# Components that belong to one close-up only, and their fields that name objects of the template.
ONLY_IN = {"brimvale9SpareController040": "spare040"}
PATH_FIELDS = {"brimvale9SpareController040": ("first", "second", "third", "fourth", "fifth", "sixth")}
EVENT_TYPES = ["EVENT_NULL", "GET_ITEM", "OBJECT_CHANGE_STATE", "MOVE_MAIN_ROOM", "MOVE_SUB_ROOM", "LOOK_SPARE",
               "KEY_EVENT", "ITEM_CHANGE_STATE", "ITEM_SYNTHESIZE", "ITEM_CHANGE_SELF", "OBJECT_ACTION",
               "ITEM_DISASSEMBLE", "LOOK_GIMMICK", "DISPLAY_MESSAGE"]
ENTRY_KEYS = {"eventType", "eventId", "eventIdSuffix", "eventRequirementId", "eventLockId", "eventSeName",
              "eventLockIdList", "eventMessageList", "eventMessageListEN", "eventChecked", "eventMessageType",
              "eventLinkedObject1", "eventLinkedObject2", "eventLinkedObject3"}

# Key events and object actions a template may name, as the code binds them.
try:
    CODE = code_ids.read(ROOT)
except code_ids.CodeShapeError as exc:
    sys.exit("check-templates: the ids cannot be read from the code: %s" % exc)
KEY_EVENTS = list(CODE.key_event_ids)
ACTIONS = sorted(CODE.actions)
# Flags that are set by the game without being a key-event id of their own.
OTHER_FLAGS = (["ke005", "ke006", "ke008", "ke025", "ke011", "ke027", "ke041S", "ke017S", "ke026S", "ke030S",
                "spare036", "spare039", "spare053"] + ["ke008" + f for f in "ABCDEF"] +
               ["ke009%sS" % f for f in "ABCDEFG"])
# How the key-event handlers identify the touched "Object": S = sprite named exactly, I = image plus one letter.
IDENTIFIED = dict(CODE.identified)
IDENTIFIED_ALSO = dict(CODE.identified_also)
# Key events that fade the touched "Object" (it needs an EventFader), the linked objects each handler changes
# (which links are needed, which of them are faded), and key events without a done flag (an entry after them is
# never reached): all as the handlers and the catalogue are written.
FADES_TOUCHED = set(CODE.fades_touched)
LINKS = dict(CODE.links)
NEVER_DONE = set(CODE.never_done)
# The availability rules of the touch handling: (room the entry must be seen from, type, id, requirement item).
AVAILABILITY = [("bg_game01_02", "LOOK_SPARE", "spare002", None), ("bg_game07_02", "GET_ITEM", "item027", "item031"),
                ("bg_game04_02", "LOOK_GIMMICK", "gimmick013", "item037"),
                ("bg_game04_02", "GET_ITEM", "item039", "item035")]
KEEPSAKES = {"item032", "item045", "item051"}
CORRIDOR, CELL = "bg_game01_04", "bg_game01_01"


def read_table(name, root):
    path = os.path.join(root, "content", "tables", name + ".tsv")
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line:
                fields = line.split("\t")
                rows[fields[0]] = fields
    return rows


class Tables:
    def __init__(self, root):
        self.rooms = read_table("rooms", root)
        self.items = read_table("items", root)
        self.objects = read_table("objects", root)
        self.spares = read_table("spares", root)
        self.gimmicks = read_table("gimmicks", root)
        self.messages = read_table("messages", root)
        self.flags = set(KEY_EVENTS) | set(ACTIONS) | set(OTHER_FLAGS) | set(self.gimmicks)
        self.sub_rooms = {r for r, f in self.rooms.items() if len(f) > 4 and f[4] == "Y"}


def registered_types(root):
    pattern = re.compile(r'Register\w*\s*(?:<[^>()]*>)?\s*\(\s*"([A-Za-z0-9_]+)"')
    names = set()
    for path in glob.glob(os.path.join(root, "src", "**", "*.cpp"), recursive=True):
        with open(path, encoding="utf-8", errors="replace") as f:
            names.update(pattern.findall(f.read()))
    return names


def art_names(root):
    found = {}
    for path in glob.glob(os.path.join(root, "content", "art", "**", "*.svg"), recursive=True):
        found[os.path.splitext(os.path.basename(path))[0]] = os.path.relpath(path, os.path.join(root, "content", "art"))
    return found


def svg_size(path):
    """The pixel width and height an SVG declares, or None."""
    try:
        with open(path, encoding="utf-8") as f:
            head = f.read(2000)
    except OSError:
        return None
    m = re.search(r'<svg[^>]*?\swidth="(\d+(?:\.\d+)?)"[^>]*?\sheight="(\d+(?:\.\d+)?)"', head, re.S)
    return (float(m.group(1)), float(m.group(2))) if m else None


def picture_id(name):
    """The picture name without a trailing variant letter (any character from 'A' to 'z')."""
    return name[:-1] if name and "A" <= name[-1] <= "z" else name


class Node:
    """One object of a template with its parent, path and summed position in design pixels."""

    def __init__(self, data, parent, path):
        self.data, self.parent, self.path = data, parent, path
        self.name = data.get("name", "GameObject") if isinstance(data, dict) else "?"
        self.children = []
        self.components = [c for c in data.get("components", []) if isinstance(c, dict)] \
            if isinstance(data, dict) and isinstance(data.get("components"), list) else []
        local = [0.0, 0.0]
        if isinstance(data, dict):
            if isinstance(data.get("rectPx"), list) and len(data["rectPx"]) == 4:
                local = data["rectPx"][:2]
            elif isinstance(data.get("positionPx"), list) and len(data["positionPx"]) >= 2:
                local = data["positionPx"][:2]
            elif isinstance(data.get("position"), list) and len(data["position"]) >= 2:
                local = [v * PX_PER_UNIT for v in data["position"][:2]]
        base = parent.pos if parent else [0.0, 0.0]
        self.pos = [base[0] + float(local[0]), base[1] + float(local[1])]

    def comp(self, type_name):
        return next((c for c in self.components if c.get("type") == type_name), None)

    def child(self, name):
        return next((c for c in self.children if c.name == name), None)

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def find(self, path):
        node = self
        for part in [p for p in path.split("/") if p and p != "."]:
            node = node.child(part) if node else None
        return node

    def active(self):
        return not (isinstance(self.data, dict) and self.data.get("active") is False)


def sprite_name(component):
    value = component.get("sprite")
    if isinstance(value, dict):
        return value.get("name")
    return value


def picture_of(node):
    """(component type, picture name) of the Image or SpriteRenderer on a node."""
    for t in ("Image", "SpriteRenderer"):
        c = node.comp(t) if node else None
        if c is not None and isinstance(sprite_name(c), str):
            return t, sprite_name(c)
    return None, None


class Checker:
    def __init__(self, tables, registered, art):
        self.t, self.registered, self.art = tables, registered, art
        self.errors = []
        self.opened_from = {}     # spare id -> set of rooms whose templates open it
        self.uses = []            # (template kind, template id, entry) of every event entry, for the global rules

    def err(self, where, text):
        self.errors.append("%s: %s" % (where, text))

    # ---- generic template shape -------------------------------------------------------------------------------
    def build(self, data, where):
        root = Node(data, None, data.get("name", "?"))
        stack = [root]
        depth = {id(root): 0}
        while stack:
            node = stack.pop()
            self.check_object(node, where)
            kids = node.data.get("children", []) if isinstance(node.data, dict) else []
            if not isinstance(kids, list):
                self.err(where, "'%s': children should be a list" % node.path)
                kids = []
            for kid in kids:
                if not isinstance(kid, dict):
                    self.err(where, "'%s': a child that is not an object" % node.path)
                    continue
                c = Node(kid, node, node.path + "/" + kid.get("name", "GameObject"))
                node.children.append(c)
                depth[id(c)] = depth[id(node)] + 1
                if depth[id(c)] > 64:
                    self.err(where, "'%s' is deeper than 64 levels" % c.path)
                    continue
                stack.append(c)
        return root

    def check_object(self, node, where):
        d = node.data
        for key in d:
            if not key.startswith("_") and key not in TEMPLATE_KEYS:
                self.err(where, "'%s': unknown key '%s'" % (node.path, key))
        layer = d.get("layer", "Default")
        if not (layer in LAYERS or (isinstance(layer, int) and 0 <= layer <= 31)):
            self.err(where, "'%s': unknown layer %r" % (node.path, layer))
        for c in node.components:
            self.check_component(node, c, where)
        if "components" in d and not isinstance(d["components"], list):
            self.err(where, "'%s': components should be a list" % node.path)

    def check_component(self, node, c, where):
        t = c.get("type")
        at = "'%s', component '%s'" % (node.path, t)
        if t not in self.registered:
            self.err(where, "%s: no component of that type is registered in src/" % at)
            return
        if t not in FIELDS:
            self.err(where, "%s: not a component for room, close-up or item templates" % at)
            return
        allowed = FIELDS[t] | {f + "Px" for f in FIELDS[t] if f in LENGTHS}
        for key in c:
            if key != "type" and not key.startswith("_") and key not in allowed:
                self.err(where, "%s: field '%s' is not one of its documented fields" % (at, key))
        if "sprite" in c:
            name = sprite_name(c)
            if not isinstance(name, str) or not name:
                self.err(where, "%s: sprite should be a picture name" % at)
            elif "/" in name:
                if os.path.basename(name) not in self.art or not self.art[os.path.basename(name)].startswith("builtin"):
                    self.err(where, "%s: no built-in picture '%s'" % (at, name))
            elif name not in self.art:
                self.err(where, "%s: no picture content/art/**/%s.svg" % (at, name))
        if t == "BoxCollider2D" and "size" not in c and "sizePx" not in c and picture_of(node)[0] is None:
            self.err(where, "%s: no size and no picture on its object, so it would be one world unit square"
                     % at)

    # ---- kinds ------------------------------------------------------------------------------------------------
    def check_file(self, kind, path):
        stem = os.path.splitext(os.path.basename(path))[0]
        where = "%s/%s" % (kind, os.path.basename(path))
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            self.err(where, "does not parse: %s" % e)
            return
        self.check_template(kind, stem, data, where)

    def check_template(self, kind, stem, data, where):
        if not isinstance(data, dict):
            self.err(where, "is not a JSON object, so it loads nothing")
            return
        if data.get("name") != stem:
            self.err(where, "root is named %r, the game names the instance '%s'" % (data.get("name"), stem))
        if "keed1" in json.dumps(data):
            self.err(where, "names the flag 'keed1', which stops the ending when set")
        root = self.build(data, where)
        self.check_paths(stem, root, where)
        if kind == "rooms":
            self.check_room(stem, root, where)
        elif kind == "spares":
            self.check_spare(stem, root, where)
        else:
            self.check_item(stem, root, where)

    def check_paths(self, stem, root, where):
        for node in root.walk():
            for c in node.components:
                t = c.get("type")
                if t in ONLY_IN and ONLY_IN[t] != stem:
                    self.err(where, "'%s': %s belongs to %s only" % (node.path, t, ONLY_IN[t]))
                for field in PATH_FIELDS.get(t, ()):
                    if not isinstance(c.get(field), str) or root.find(c[field]) is None:
                        self.err(where, "'%s', component '%s': field '%s' should name an object of this template"
                                 % (node.path, t, field))

    def picture_rect(self, rect, sprite, layer, where):
        """A rectangle's 'Canvas/Image' (rooms) and its 'EventArea'."""
        canvas = rect.child("Canvas")
        image = canvas.child("Image") if canvas else None
        if image is None:
            self.err(where, "'%s' has no Canvas/Image (the picture the game shows and shakes)" % rect.path)
        else:
            if canvas.comp("Canvas") is not None:
                self.err(where, "'%s': a Canvas component would draw the room above the interface" % canvas.path)
            t, name = picture_of(image)
            if t != "Image" or name != sprite:
                self.err(where, "'%s' should be an Image of '%s'" % (image.path, sprite))
            rect_px = image.data.get("rectPx")
            if rect_px != [0, ROOM_CY, ROOM_W, ROOM_H]:
                self.err(where, "'%s' should have rectPx [0, %d, %d, %d]: the room sits between header and footer"
                         % (image.path, ROOM_CY, ROOM_W, ROOM_H))
        return self.event_area(rect, layer, where)

    def event_area(self, rect, layer, where):
        area = rect.child("EventArea")
        if area is None:
            self.err(where, "'%s' has no EventArea" % rect.path)
        return area

    def check_room(self, rid, root, where):
        if rid not in self.t.rooms or rid in self.t.sub_rooms:
            self.err(where, "'%s' is not a main room of the rooms table" % rid)
        if root.child(rid) is None:
            self.err(where, "has no child named '%s' (the main room's rectangle)" % rid)
        for rect in root.children:
            sub = rect.name != rid
            if sub:
                if not (len(rect.name) == len(rid) + 1 and rect.name.startswith(rid)):
                    self.err(where, "'%s' is neither the room nor one of its sub rooms (room id + one character)"
                             % rect.path)
                elif rect.name not in self.t.sub_rooms:
                    self.err(where, "sub room '%s' has no sub-room row in the rooms table" % rect.name)
                if rect.active():
                    self.err(where, "sub room '%s' should be inactive in the template" % rect.name)
            layer = "SubRoom" if sub else "MainRoom"
            area = self.picture_rect(rect, PREFIX + rect.name, layer, where)
            if area is not None:
                self.check_events(area, layer, where, ("room", rid, rect.name, root),
                                  bounds=(ROOM_W / 2, ROOM_CY - ROOM_H / 2, ROOM_CY + ROOM_H / 2))
        for sid in self.t.sub_rooms:
            if sid[:-1] == rid and root.child(sid) is None:
                self.err(where, "the rooms table has the sub room '%s', but the template lacks it" % sid)

    def check_spare(self, sid, root, where):
        if sid not in self.t.spares:
            self.err(where, "'%s' has no row in the spares table" % sid)
        image = root.child("Image")
        if image is None or picture_of(image) != ("Image", PREFIX + sid):
            self.err(where, "should have a child 'Image' showing '%s'" % (PREFIX + sid))
        area = self.event_area(root, "SparePopup", where)
        if area is not None:
            self.check_events(area, "SparePopup", where, ("spare", sid, sid, root),
                              bounds=(SPARE_W / 2, -SPARE_W / 2, SPARE_W / 2))

    def check_item(self, iid, root, where):
        if iid not in self.t.items:
            self.err(where, "'%s' has no row in the items table" % iid)
        if not root.children or root.children[0].name != "a" or not root.children[0].active():
            self.err(where, "the first child should be the shown state 'a'")
        for state in root.children:
            if len(state.name) != 1:
                self.err(where, "'%s': states are named by one character" % state.path)
            elif state.name != "a" and state.active():
                self.err(where, "state '%s' should be hidden in the template" % state.name)
            image = state.child("Image")
            t, name = picture_of(image)
            if t != "Image" or not name or picture_id(name) != PREFIX + iid:
                self.err(where, "state '%s' should show an Image of '%s' (or a variant letter)"
                         % (state.name, PREFIX + iid))
            area = self.event_area(state, "ItemPopup", where)
            if area is not None:
                self.check_events(area, "ItemPopup", where, ("item", iid, state.name, root),
                                  bounds=(320, -320, 320))

    # ---- event objects ----------------------------------------------------------------------------------------
    def check_events(self, area, layer, where, owner, bounds):
        kind, tid, rect_name, root = owner
        half_w, y_min, y_max = bounds
        for ev in area.children:
            at = "'%s'" % ev.path
            nodes = list(ev.walk())
            for n in nodes:
                if n.name == "Item":
                    self.err(where, "%s: an 'Item' child is shown again whenever the room is rebuilt; use 'Object'"
                             % n.path)
                if n.comp("Text") is not None:
                    self.err(where, "'%s': texts come from the tables, not from templates" % n.path)
                if n.comp("BoxCollider2D") is not None:
                    if n.data.get("layer", "Default") != layer:
                        self.err(where, "'%s': its collider is on layer %r, the touch query looks in '%s'"
                                 % (n.path, n.data.get("layer", "Default"), layer))
                    if not (-half_w <= n.pos[0] <= half_w and y_min <= n.pos[1] <= y_max):
                        self.err(where, "'%s': its collider's centre (%g, %g) lies outside the picture"
                                 % (n.path, n.pos[0], n.pos[1]))
                    if not any(p.comp("TouchEvent") for p in self.ancestors(n, ev)):
                        self.err(where, "'%s': a collider with no TouchEvent on it or its event object" % n.path)
            touch = ev.comp("TouchEvent")
            if touch is None:
                if ev.child("Object") is None and ev.children:
                    # a group (a door panel that fades as one): its children are event objects too
                    self.check_events(ev, layer, where, owner, bounds)
                continue
            entries = touch.get("eventItemList")
            if not isinstance(entries, list):
                self.err(where, "%s: eventItemList should be a list" % at)
                continue
            if entries and not any(n.comp("BoxCollider2D") for n in nodes if n.active() or n is ev):
                self.err(where, "%s: has events but no collider, so it can never be touched" % at)
            for i, entry in enumerate(entries):
                self.check_entry(ev, i, entry, entries, where, owner)
        self.check_double_opens(area, where)

    OPENS = ("MOVE_MAIN_ROOM", "MOVE_SUB_ROOM", "LOOK_SPARE", "LOOK_GIMMICK")

    def collider_rect(self, node):
        """(x, y, w, h) of a node's collider in design pixels (centre and size), or None when unknown."""
        c = node.comp("BoxCollider2D")
        size = c.get("sizePx") or ([v * PX_PER_UNIT for v in c["size"]] if isinstance(c.get("size"), list) else None)
        if size is None and isinstance(node.data.get("sizePx"), list):
            size = node.data["sizePx"]
        if size is None:
            t, name = picture_of(node)
            comp = node.comp(t) if t else None
            found = self.art.get(name) if name else None
            dims = svg_size(os.path.join(CONTENT, "art", found)) if found else None
            if dims is None:
                return None
            ppu = comp["sprite"].get("pixelsPerUnit", PX_PER_UNIT) if isinstance(comp.get("sprite"), dict) else PX_PER_UNIT
            size = [dims[0] * PX_PER_UNIT / ppu, dims[1] * PX_PER_UNIT / ppu]
        off = c.get("offsetPx") or [0, 0]
        return (node.pos[0] + off[0], node.pos[1] + off[1], float(size[0]), float(size[1]))

    def check_double_opens(self, area, where):
        """A tap goes on to the collider behind after a move or an opened view; where two event objects that both
        open something unlocked overlap, one tap would do both."""
        spots = []
        for ev in area.children:
            touch = ev.comp("TouchEvent")
            entries = touch.get("eventItemList") if touch else None
            if not isinstance(entries, list) or not ev.active():
                continue
            opens = [e for e in entries if isinstance(e, dict) and e.get("eventType") in self.OPENS
                     and not e.get("eventLockIdList")]
            if not opens:
                continue
            for n in ev.walk():
                if n.comp("BoxCollider2D") is not None and n.active():
                    r = self.collider_rect(n)
                    if r:
                        spots.append((ev, r))
        for i in range(len(spots)):
            for j in range(i + 1, len(spots)):
                (a, ra), (b, rb) = spots[i], spots[j]
                if a is b:
                    continue
                if abs(ra[0] - rb[0]) * 2 < ra[2] + rb[2] and abs(ra[1] - rb[1]) * 2 < ra[3] + rb[3]:
                    self.err(where, "'%s' and '%s' overlap and both open something, so one tap there does both"
                             % (a.path, b.path))
        self.check_lines_apart(area, where)

    @staticmethod
    def overlap(ra, rb):
        return abs(ra[0] - rb[0]) * 2 < ra[2] + rb[2] and abs(ra[1] - rb[1]) * 2 < ra[3] + rb[3]

    def check_lines_apart(self, area, where):
        """A touch area that only shows a line of its own (a piece of scenery) sits apart from every other touch
        area: the tap goes on through the colliders under the finger, so over or under another thing it would show
        its line on top of whatever that thing does."""
        lines, others = [], []
        for ev in area.children:
            touch = ev.comp("TouchEvent")
            entries = touch.get("eventItemList") if touch else None
            if not isinstance(entries, list) or not entries or not ev.active():
                continue
            line_only = all(isinstance(e, dict) and e.get("eventType") == "DISPLAY_MESSAGE" and e.get("eventId")
                            for e in entries)
            for n in ev.walk():
                if n.comp("BoxCollider2D") is not None and n.active():
                    r = self.collider_rect(n)
                    if r:
                        (lines if line_only else others).append((ev, r))
        def out_of_the_way(line, other):
            # The line waits for what covers it to be done with: every entry of the other area, or its action,
            # which takes the other's picture and collider away.
            locks = {l for e in line.comp("TouchEvent")["eventItemList"] for l in (e.get("eventLockIdList") or [])}
            entries = [e for e in other.comp("TouchEvent")["eventItemList"] if isinstance(e, dict)]
            ids = {e.get("eventId") for e in entries}
            actions = {e.get("eventId") for e in entries if e.get("eventType") == "OBJECT_ACTION"}
            return bool(locks) and (ids <= locks or bool(actions & locks))
        for i, (a, ra) in enumerate(lines):
            for b, rb in lines[i + 1:] + others:
                if a is not b and self.overlap(ra, rb) and not out_of_the_way(a, b):
                    self.err(where, "'%s' shows a line of its own and overlaps '%s', so one tap there does both"
                             % (a.path, b.path))

    @staticmethod
    def ancestors(node, stop):
        while node is not None:
            yield node
            if node is stop:
                return
            node = node.parent

    def check_entry(self, ev, i, entry, entries, where, owner):
        kind, tid, rect_name, root = owner
        at = "'%s' eventItemList[%d]" % (ev.path, i)
        if not isinstance(entry, dict):
            self.err(where, "%s: not an object" % at)
            return
        for key in entry:
            if not key.startswith("_") and key not in ENTRY_KEYS:
                self.err(where, "%s: unknown key '%s'" % (at, key))
        etype = entry.get("eventType", "EVENT_NULL")
        if isinstance(etype, int) and 0 <= etype < len(EVENT_TYPES):
            etype = EVENT_TYPES[etype]
        if etype not in EVENT_TYPES or etype == "EVENT_NULL":
            self.err(where, "%s: eventType %r does nothing or is unknown" % (at, etype))
            return
        eid = entry.get("eventId", "")
        req = entry.get("eventRequirementId", "")
        locks = entry.get("eventLockIdList", [])
        if not isinstance(locks, list):
            self.err(where, "%s: eventLockIdList should be a list" % at)
            locks = []
        for lock in locks + ([entry["eventLockId"]] if entry.get("eventLockId") else []):
            if lock and lock not in self.t.flags:
                self.err(where, "%s: lock '%s' is no flag the game sets, so the entry never opens" % (at, lock))
        if req and req not in self.t.items:
            self.err(where, "%s: requirement '%s' is not in the items table" % (at, req))
        self.uses.append((kind, tid, rect_name, etype, eid, req, ev.path))
        if kind == "room" and etype == "MOVE_MAIN_ROOM" and (locks or i > 0) and eid in self.neighbours(rect_name):
            self.err(where, "%s: a door that waits for a lock leads to '%s', which the move buttons already "
                     "reach" % (at, eid))
        obj = ev.child("Object")
        table_for = {"GET_ITEM": self.t.items, "LOOK_SPARE": self.t.spares, "LOOK_GIMMICK": self.t.gimmicks,
                     "MOVE_MAIN_ROOM": self.t.rooms, "MOVE_SUB_ROOM": self.t.sub_rooms,
                     "ITEM_CHANGE_SELF": self.t.items, "ITEM_CHANGE_STATE": self.t.items}
        if etype in table_for and eid not in table_for[etype]:
            self.err(where, "%s: %s '%s' is not in its table" % (at, etype, eid))
        if etype == "KEY_EVENT" and eid not in KEY_EVENTS:
            self.err(where, "%s: '%s' is not a key event the dispatcher knows" % (at, eid))
        if etype == "OBJECT_ACTION" and eid not in ACTIONS:
            self.err(where, "%s: '%s' is not an object action" % (at, eid))
        if etype == "DISPLAY_MESSAGE":
            if eid and eid not in self.t.messages:
                self.err(where, "%s: message '%s' is not in the messages table" % (at, eid))
            if not eid and not self.describable(obj):
                self.err(where, "%s: shows the Object's description, but it has no picture with an objects row"
                         % at)
        # kind-specific rules
        if kind == "spare" and etype == "LOOK_SPARE":
            self.err(where, "%s: a close-up opened inside a close-up replaces the one under it" % at)
        if kind == "item" and etype == "GET_ITEM":
            self.err(where, "%s: a pick-up inside an item close-up records no state key; take items apart instead"
                     % at)
        if kind != "item" and etype in ("ITEM_CHANGE_STATE", "ITEM_SYNTHESIZE", "ITEM_CHANGE_SELF",
                                        "ITEM_DISASSEMBLE"):
            self.err(where, "%s: %s works only in an item close-up" % (at, etype))
        if kind == "item" and etype == "ITEM_CHANGE_STATE":
            if eid != tid or not entry.get("eventIdSuffix") or root.child(entry.get("eventIdSuffix")) is None:
                self.err(where, "%s: should change '%s' to one of its own state children" % (at, tid))
        if kind == "item" and etype == "ITEM_CHANGE_SELF" and tid in KEEPSAKES:
            self.err(where, "%s: a keepsake must never be used up" % at)
        if etype == "OBJECT_CHANGE_STATE":
            if kind != "spare" or ev.parent.child(entry.get("eventIdSuffix", "")) is None:
                self.err(where, "%s: the suffix should name another event object of this close-up's EventArea"
                         % at)
        if etype == "MOVE_SUB_ROOM" and root.child(eid) is None:
            self.err(where, "%s: sub room '%s' is not part of this room's template" % (at, eid))
        if etype == "GET_ITEM":
            t, name = picture_of(obj)
            # A drawing of the item as it lies there may add one letter (the flights without the shaft): the
            # taken state is kept under the picture's name without it, so both name the same pick-up.
            variant = name is not None and name[:-1] == PREFIX + eid and name[-1:].isalpha()
            if obj is None or not obj.active() or (name != PREFIX + eid and not variant):
                self.err(where, "%s: the pick-up takes the shown 'Object' child, which should show '%s'"
                         % (at, PREFIX + eid))
        if etype == "OBJECT_ACTION":
            self.check_action(ev, entry, at, where)
        if etype == "KEY_EVENT":
            self.check_key_event(ev, eid, entry, at, where, root)
        if etype == "LOOK_GIMMICK" and eid == "gimmick003":
            self.check_link(ev, entry, "1", at, where, root, need_fader=False)
        if etype == "LOOK_GIMMICK" and eid == "gimmick021" and obj is not None:
            self.check_identified(obj, ("I", "object116"), at, where)
            if obj.comp("EventFader") is None:
                self.err(where, "%s: the code panel's Object fades out once the code is taken; it needs an "
                         "EventFader" % at)
        self.check_reachable(entry, etype, eid, i, entries, at, where)

    def describable(self, obj):
        t, name = picture_of(obj)
        if not name or not name.startswith(PREFIX):
            return False
        bare = name[len(PREFIX):]
        return bare[:-1] in self.t.objects or bare in self.t.objects

    def check_action(self, ev, entry, at, where):
        obj, tp = ev.child("Object"), ev.child("TouchPoint")
        if obj is None or tp is None or tp.comp("BoxCollider2D") is None:
            self.err(where, "%s: an object action needs an 'Object' and a 'TouchPoint' with the collider" % at)
            return
        if entry.get("eventId") != "ac015" and obj.comp("ObjectFader") is None:
            self.err(where, "%s: the action fades its Object with an ObjectFader, which is missing" % at)
        for n in (ev, obj):
            if n.comp("BoxCollider2D") is not None:
                self.err(where, "%s: a collider on '%s' stays after the action and blocks what lies beneath; "
                         "keep it on 'TouchPoint'" % (at, n.name))

    def check_identified(self, obj, rule, at, where):
        mode, oid = rule
        t, name = picture_of(obj)
        if mode == "S":
            ok = obj is not None and obj.comp("SpriteRenderer") is not None and name == PREFIX + oid
            if not ok:
                self.err(where, "%s: the handler reads the SpriteRenderer of 'Object', named exactly '%s'"
                         % (at, PREFIX + oid))
        else:
            image = obj.comp("Image") if obj is not None else None
            pic = sprite_name(image) if image else None
            ok = isinstance(pic, str) and len(pic) == len(PREFIX + oid) + 1 and picture_id(pic) == PREFIX + oid \
                and pic != PREFIX + oid
            if not ok:
                self.err(where, "%s: the handler reads the Image of 'Object', named '%s' plus one letter"
                         % (at, PREFIX + oid))
        if oid not in self.t.objects:
            self.err(where, "%s: '%s' has no objects row, so the key event silently does nothing" % (at, oid))

    def check_key_event(self, ev, eid, entry, at, where, root):
        obj = ev.child("Object")
        if eid in IDENTIFIED:
            mode, oid = IDENTIFIED[eid]
            also = IDENTIFIED_ALSO.get(eid)
            t, name = picture_of(obj)
            rule = (mode, also) if also and name == PREFIX + also else (mode, oid)
            self.check_identified(obj, rule, at, where)
        else:
            t, name = picture_of(obj)
            m = re.fullmatch(re.escape(PREFIX) + r"(object\d{3})[A-z]?", name or "")
            if m and m.group(1) not in self.t.objects:
                self.err(where, "%s: '%s' carries a key event but has no objects row" % (at, m.group(1)))
        if eid in FADES_TOUCHED and (obj is None or obj.comp("EventFader") is None):
            self.err(where, "%s: %s fades its Object out; it needs an EventFader" % (at, eid))
        if eid in LINKS:
            needed, faded = LINKS[eid]
            for k in needed:
                self.check_link(ev, entry, k, at, where, root, need_fader=k in faded)

    def check_link(self, ev, entry, k, at, where, root, need_fader):
        path = entry.get("eventLinkedObject" + k)
        if not path:
            self.err(where, "%s: needs eventLinkedObject%s" % (at, k))
            return
        target = root.find(path)
        if target is None:
            self.err(where, "%s: eventLinkedObject%s '%s' names no object of this template" % (at, k, path))
        elif need_fader and target.comp("EventFader") is None:
            self.err(where, "%s: eventLinkedObject%s '%s' is faded out; it needs an EventFader" % (at, k, path))

    def check_reachable(self, entry, etype, eid, i, entries, at, where):
        if i + 1 >= len(entries) or entry.get("eventLockIdList"):
            return
        ends = (etype in ("MOVE_MAIN_ROOM", "MOVE_SUB_ROOM") or (etype == "DISPLAY_MESSAGE" and eid) or
                (etype == "LOOK_SPARE" and eid not in self.t.flags) or
                (etype == "KEY_EVENT" and eid in NEVER_DONE))
        if ends:
            self.err(where, "%s: %s always acts, so the entries after it are never reached" % (at, etype))

    # ---- rules across templates -------------------------------------------------------------------------------
    def check_global(self):
        opened = {}
        for kind, tid, rect, etype, eid, req, path in self.uses:
            if etype == "LOOK_SPARE":
                opened.setdefault(eid, set()).add(rect)
        for kind, tid, rect, etype, eid, req, path in self.uses:
            where = "%s %s" % (kind, tid)
            for room, rtype, rid, need in AVAILABILITY:
                if etype != rtype or eid != rid:
                    continue
                seen_from = {rect} if kind == "room" else opened.get(tid, set()) if kind == "spare" else set()
                if seen_from != {room}:
                    self.err(where, "'%s': the availability rule of %s applies only in %s, but this entry is seen "
                             "from %s" % (path, rid, room, sorted(seen_from) or "nowhere"))
                if need and req != need:
                    self.err(where, "'%s': %s is allowed only with %s selected; eventRequirementId must be '%s'"
                             % (path, rid, need, need))
        self.check_fetter_bypass()

    def check_fetter_bypass(self):
        """While chained, only the cell's own views are reachable: walk the move buttons and the doors of room
        templates from the cell, leaving out the refused cell-to-corridor move; the corridor must stay out."""
        doors = {}
        for kind, tid, rect, etype, eid, req, path in self.uses:
            if kind == "room" and etype == "MOVE_MAIN_ROOM":
                doors.setdefault(rect, set()).add((eid, path))
        seen, todo = {CELL}, [CELL]
        while todo:
            rid = todo.pop()
            steps = [(n, "the move buttons of '%s'" % rid) for n in self.neighbours(rid)
                     if not (rid == CELL and n == CORRIDOR)] + [(n, "'%s'" % p) for n, p in doors.get(rid, ())]
            for nxt, how in steps:
                if nxt == CORRIDOR:
                    self.err("fetter", "%s lead to the corridor before the fetter is off" % how)
                elif nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)

    def neighbours(self, rid):
        fields = self.t.rooms.get(rid, [])
        return set(fields[1:4]) - {""}


def run(root, complete=False, templates=None):
    """Checks the templates under root/content (or the given {kind: {stem: data}}); returns the error list."""
    tables = Tables(root)
    checker = Checker(tables, registered_types(root), art_names(root))
    found = {"rooms": set(), "spares": set(), "items": set()}
    if templates is None:
        for kind in found:
            for path in sorted(glob.glob(os.path.join(root, "content", kind, "*.json"))):
                found[kind].add(os.path.splitext(os.path.basename(path))[0])
                checker.check_file(kind, path)
    else:
        for kind, by_stem in templates.items():
            for stem, data in by_stem.items():
                found[kind].add(stem)
                checker.check_template(kind, stem, data, "%s/%s.json" % (kind, stem))
    checker.check_global()
    missing = []
    for kind, stem in [(k, s) for k, s in
                       [("rooms", r) for r in tables.rooms if r not in tables.sub_rooms] +
                       [("spares", s) for s in tables.spares] + [("items", i) for i in tables.items]]:
        if stem not in found[kind]:
            missing.append("%s/%s.json" % (kind, stem))
    opened = {eid for _, _, _, t, eid, _, _ in checker.uses if t == "LOOK_SPARE"}
    for sid in sorted(opened - found["spares"]):
        if sid in tables.spares and not complete:
            checker.errors.append("a template opens '%s', which has no template yet" % sid)
    if complete:
        checker.errors += ["not written: " + m for m in missing]
    return checker.errors, missing


# ---- self-test -----------------------------------------------------------------------------------------------
def good_templates():
    """A small, correct set: the cell with its box, the desk wall with the shelf, a close-up and an item."""
    def ev(name, pos, entries, children=None, comps=None, layer="MainRoom"):
        o = {"name": name, "layer": layer, "positionPx": pos,
             "components": (comps or []) + [{"type": "TouchEvent", "eventItemList": entries}]}
        if children:
            o["children"] = children
        return o

    def obj(sprite, *extra, kind="SpriteRenderer", layer="MainRoom", size=None):
        o = {"name": "Object", "layer": layer,
             "components": [{"type": kind, "sprite": sprite}] + [{"type": t} for t in extra]}
        if size:
            o["sizePx"] = size
        return o

    def tp(w, h, layer="MainRoom"):
        return {"name": "TouchPoint", "layer": layer, "components": [{"type": "BoxCollider2D", "sizePx": [w, h]}]}

    def rect(rid, events, layer="MainRoom", active=True):
        o = {"name": rid, "layer": layer, "children": [
            {"name": "Canvas", "children": [{"name": "Image", "rectPx": [0, ROOM_CY, ROOM_W, ROOM_H], "components": [
                {"type": "Image", "sprite": PREFIX + rid, "raycastTarget": False}]}]},
            {"name": "EventArea", "layer": layer, "children": events}]}
        if not active:
            o["active"] = False
        return o

    cell = {"name": "bg_game01_01", "layer": "MainRoom", "children": [rect("bg_game01_01", [
        ev("object001", [-175, -263], [{"eventType": "KEY_EVENT", "eventId": "ke002"}],
           [obj("brimvale9_object001", "EventFader", "BoxCollider2D")]),
        ev("object004", [162, -93], [{"eventType": "LOOK_SPARE", "eventId": "spare001"}],
           comps=[{"type": "BoxCollider2D", "sizePx": [340, 130]}]),
        ev("item001", [165, -251], [{"eventType": "GET_ITEM", "eventId": "item001", "eventLockIdList": ["gimmick001"]}],
           [obj("brimvale9_item001", "BoxCollider2D")]),
        ev("object005", [165, -251], [{"eventType": "LOOK_GIMMICK", "eventId": "gimmick001"},
                                      {"eventType": "OBJECT_ACTION", "eventId": "ac001"}],
           [obj("brimvale9_object005", "ObjectFader"), tp(220, 84)])])]}
    desk = {"name": "bg_game01_02", "layer": "MainRoom", "children": [rect("bg_game01_02", [
        ev("object006", [195, 332], [{"eventType": "LOOK_SPARE", "eventId": "spare002"}],
           comps=[{"type": "BoxCollider2D", "sizePx": [300, 150]}]),
        ev("object003", [245, -43], [{"eventType": "KEY_EVENT", "eventId": "ke004"}],
           [obj("brimvale9_object003", "EventFader"), tp(170, 140)]),
        # a line of its own under the dust, waiting until the dust is done with
        ev("Crack", [245, -43], [{"eventType": "DISPLAY_MESSAGE", "eventId": "me_d000036", "eventLockIdList": ["ke004"]}],
           comps=[{"type": "BoxCollider2D", "sizePx": [120, 100]}])])]}
    lobby = {"name": "bg_game04_01", "layer": "MainRoom", "children": [
        rect("bg_game04_01", [ev("object093", [337, 62], [{"eventType": "MOVE_SUB_ROOM", "eventId": "bg_game04_01a"}],
                                 comps=[{"type": "BoxCollider2D", "sizePx": [60, 100]}])]),
        rect("bg_game04_01a", [], layer="SubRoom", active=False)]}
    sp = "SparePopup"
    shelf = {"name": "spare002", "layer": sp, "children": [
        {"name": "Image", "layer": sp, "sizePx": [600, 600],
         "components": [{"type": "Image", "sprite": "brimvale9_spare002", "raycastTarget": False}]},
        {"name": "EventArea", "layer": sp, "children": [
            ev("item006", [-150, -30], [{"eventType": "GET_ITEM", "eventId": "item006"}],
               [obj("brimvale9_item006", "BoxCollider2D", kind="Image", layer=sp, size=[120, 120])], layer=sp),
            ev("Event1", [-190, 140], [{"eventType": "KEY_EVENT", "eventId": "ke006A"}],
               [obj("brimvale9_object018a", "BoxCollider2D", kind="Image", layer=sp, size=[48, 48])], layer=sp)]}]}
    ip = "ItemPopup"
    bottle = {"name": "item011", "layer": ip, "children": [
        {"name": s, "layer": ip, **({} if s == "a" else {"active": False}), "children": [
            {"name": "Image", "layer": ip, "sizePx": [480, 480],
             "components": [{"type": "Image", "sprite": "brimvale9_item011" + ("" if s == "a" else s)}]},
            {"name": "EventArea", "layer": ip, "children": [
                ev("Event1", [0, 0], [entry], comps=[{"type": "BoxCollider2D", "sizePx": [480, 480]}], layer=ip)]}]}
        for s, entry in [("a", {"eventType": "ITEM_CHANGE_STATE", "eventId": "item011", "eventRequirementId": "item010",
                                "eventIdSuffix": "b"}),
                         ("b", {"eventType": "ITEM_CHANGE_SELF", "eventId": "item012", "eventRequirementId": "item010"})]]}
    bed = {"name": "spare001", "layer": sp, "children": [
        {"name": "Image", "layer": sp, "sizePx": [600, 600], "components": [{"type": "Image", "sprite": "brimvale9_spare001"}]},
        {"name": "EventArea", "layer": sp, "children": []}]}
    door = {"name": "spare036", "layer": sp, "children": [
        {"name": "Image", "layer": sp, "sizePx": [600, 600], "components": [{"type": "Image", "sprite": "brimvale9_spare036"}]},
        {"name": "EventArea", "layer": sp, "children": [
            {"name": "Door", "layer": sp, "components": [{"type": "EventFader"}], "children": [
                {"name": "Panel", "layer": sp, "children": [obj("brimvale9_spare036_panel", kind="Image", layer=sp)]},
                ev("object104", [0, -30], [{"eventType": "KEY_EVENT", "eventId": "ke033",
                                            "eventLinkedObject1": "EventArea/Door/object104/Object"}],
                   [obj("brimvale9_object104a", "BoxCollider2D", kind="Image", layer=sp)], layer=sp)]}]}]}
    return {"rooms": {"bg_game01_01": cell, "bg_game01_02": desk, "bg_game04_01": lobby},
            "spares": {"spare001": bed, "spare002": shelf, "spare036": door}, "items": {"item011": bottle}}


def at(data, *path):
    """The object reached by following names (strings) and list positions (ints)."""
    for p in path:
        data = data[p]
    return data


CELL_EVENTS = ("rooms", "bg_game01_01", "children", 0, "children", 1, "children")
DESK_EVENTS = ("rooms", "bg_game01_02", "children", 0, "children", 1, "children")
SHELF_EVENTS = ("spares", "spare002", "children", 1, "children")


def mutate(path, fn):
    def apply(t):
        fn(at(t, *path))
    return apply


def set_key(path, key, value):
    return mutate(path, lambda o: o.__setitem__(key, value))


# (what is broken, how to break the good set, a phrase the error must contain)
SELF_TEST_CASES = [
    ("unknown picture", set_key(CELL_EVENTS + (0, "children", 0, "components", 0), "sprite", "brimvale9_object999"),
     "no picture"),
    ("unregistered component", mutate(CELL_EVENTS + (0, "children", 0, "components"),
                                      lambda c: c.append({"type": "Sparkle"})), "registered"),
    ("undocumented field", set_key(CELL_EVENTS + (0, "children", 0, "components", 0), "volume", 1),
     "documented fields"),
    ("unknown template key", set_key(CELL_EVENTS + (0,), "colour", 1), "unknown key 'colour'"),
    ("unknown layer", set_key(CELL_EVENTS + (1,), "layer", "Room"), "unknown layer"),
    ("unknown event type", set_key(CELL_EVENTS + (1, "components", 1, "eventItemList", 0), "eventType", "GETITEM"),
     "eventType"),
    ("spare missing from the table", set_key(CELL_EVENTS + (1, "components", 1, "eventItemList", 0), "eventId",
                                             "spare099"), "not in its table"),
    ("unknown key event", set_key(CELL_EVENTS + (0, "components", 0, "eventItemList", 0), "eventId", "ke099"),
     "dispatcher"),
    ("lock no one sets", set_key(CELL_EVENTS + (2, "components", 0, "eventItemList", 0), "eventLockIdList",
                                 ["gimick001"]), "never opens"),
    ("sprite-identified object drawn as an image",
     set_key(CELL_EVENTS + (0, "children", 0, "components", 0), "type", "Image"), "SpriteRenderer"),
    ("image-identified object without its letter",
     set_key(SHELF_EVENTS + (1, "children", 0, "components", 0), "sprite", "brimvale9_object018"), "one letter"),
    ("fetter without its fader", mutate(CELL_EVENTS + (0, "children", 0, "components"), lambda c: c.pop(1)),
     "EventFader"),
    ("action collider on the event object", mutate(CELL_EVENTS + (3, "components"),
                                                   lambda c: c.insert(0, {"type": "BoxCollider2D", "sizePx": [9, 9]})),
     "keep it on 'TouchPoint'"),
    ("action without TouchPoint", mutate(CELL_EVENTS + (3, "children"), lambda c: c.pop(1)), "TouchPoint"),
    ("action without ObjectFader", mutate(CELL_EVENTS + (3, "children", 0, "components"), lambda c: c.pop(1)),
     "ObjectFader"),
    ("pick-up without Object", set_key(CELL_EVENTS + (2, "children", 0), "name", "Picture"), "'Object' child"),
    ("pick-up showing another picture", set_key(CELL_EVENTS + (2, "children", 0, "components", 0), "sprite",
                                                "brimvale9_item002"), "should show"),
    ("Item child", set_key(CELL_EVENTS + (2, "children", 0), "name", "Item"), "'Item' child"),
    ("collider with no size on a bare object", mutate(CELL_EVENTS + (1, "components", 0), lambda c: c.pop("sizePx")),
     "one world unit"),
    ("collider on the wrong layer", set_key(CELL_EVENTS + (1,), "layer", "SubRoom"), "touch query"),
    ("collider off the picture", set_key(CELL_EVENTS + (1,), "positionPx", [0, 560]), "outside the picture"),
    ("entry after a move", mutate(CELL_EVENTS + (1, "components", 1, "eventItemList"),
                                  lambda e: e.insert(0, {"eventType": "MOVE_MAIN_ROOM", "eventId": "bg_game01_02"})),
     "never reached"),
    ("corridor reached from the desk wall", mutate(DESK_EVENTS + (0, "components", 1, "eventItemList"),
                                                   lambda e: e.insert(0, {"eventType": "MOVE_MAIN_ROOM",
                                                                          "eventId": "bg_game01_04"})), "before the fetter is off"),
    ("shelf rule outside its room", lambda t: at(t, *CELL_EVENTS).append(copy.deepcopy(at(t, *DESK_EVENTS)[0])),
     "availability rule"),
    ("close-up opened in a close-up", mutate(SHELF_EVENTS + (0, "components", 0, "eventItemList"),
                                             lambda e: e.append({"eventType": "LOOK_SPARE", "eventId": "spare001"})),
     "inside a close-up"),
    ("pick-up inside an item close-up",
     set_key(("items", "item011", "children", 0, "children", 1, "children", 0, "components", 1, "eventItemList", 0),
             "eventType", "GET_ITEM"), "inside an item close-up"),
    ("state change to a missing state",
     set_key(("items", "item011", "children", 0, "children", 1, "children", 0, "components", 1, "eventItemList", 0),
             "eventIdSuffix", "c"), "state children"),
    ("second state shown", set_key(("items", "item011", "children", 1), "active", True), "hidden in the template"),
    ("sub room shown", set_key(("rooms", "bg_game04_01", "children", 1), "active", True), "inactive"),
    ("sub room missing", mutate(("rooms", "bg_game04_01", "children"), lambda c: c.pop(1)), "lacks it"),
    ("room picture as a Canvas", mutate(("rooms", "bg_game01_01", "children", 0, "children", 0),
                                        lambda o: o.__setitem__("components", [{"type": "Canvas"}])),
     "not a component for"),
    ("room picture at full screen height",
     set_key(("rooms", "bg_game01_01", "children", 0, "children", 0, "children", 0), "rectPx", [0, 0, 750, 1334]),
     "between header and footer"),
    ("root named otherwise", set_key(("spares", "spare002"), "name", "spare2"), "names the instance"),
    ("text in a template", mutate(CELL_EVENTS + (1,), lambda o: o.setdefault("children", []).append(
        {"name": "Label", "components": [{"type": "Text", "text": "Bed"}]})), "not a component for"),
    ("flashing lamps outside their close-up", set_key(("spares", "spare002"), "components",
                                                      [{"type": "brimvale9SpareController040"}]),
     "belongs to spare040"),
    ("two openers under one tap", mutate(CELL_EVENTS, lambda evs: evs.append(
        {"name": "Door", "layer": "MainRoom", "positionPx": [250, -93], "components": [
            {"type": "BoxCollider2D", "sizePx": [200, 100]},
            {"type": "TouchEvent", "eventItemList": [{"eventType": "MOVE_MAIN_ROOM", "eventId": "bg_game01_02"}]}]})),
     "one tap there does both"),
    ("a line of its own over a part", mutate(CELL_EVENTS, lambda evs: evs.insert(0,
        {"name": "Straw", "layer": "MainRoom", "positionPx": [162, -93], "components": [
            {"type": "BoxCollider2D", "sizePx": [100, 60]},
            {"type": "TouchEvent", "eventItemList": [{"eventType": "DISPLAY_MESSAGE", "eventId": "me_d000036"}]}]})),
     "shows a line of its own and overlaps"),
    ("a line over a part that stays", set_key(DESK_EVENTS + (2, "components", 1, "eventItemList", 0),
                                              "eventLockIdList", ["ke002"]), "shows a line of its own"),
    ("keyhole in a door group without its letter",
     set_key(("spares", "spare036", "children", 1, "children", 0, "children", 1, "children", 0, "components", 0),
             "sprite", "brimvale9_object104"), "one letter"),
    ("door group link to nowhere",
     set_key(("spares", "spare036", "children", 1, "children", 0, "children", 1, "components", 0, "eventItemList", 0),
             "eventLinkedObject1", "EventArea/object104/Object"), "names no object"),
    ("the forbidden flag", set_key(CELL_EVENTS + (2, "components", 0, "eventItemList", 0), "eventLockIdList",
                                   ["keed1"]), "keed1"),
]


def self_test(root):
    base = good_templates()

    def errors_of(breaker):
        checked = copy.deepcopy(base)
        if breaker:
            breaker(checked)
        return run(root, templates=checked)[0]
    return self_test_cases.run_cases(errors_of, SELF_TEST_CASES)


def main(argv):
    if "--self-test" in argv:
        return self_test(ROOT)
    errors, missing = run(ROOT, complete="--complete" in argv)
    for e in errors:
        print(e)
    if missing and "--complete" not in argv:
        print("not written yet (%d): %s" % (len(missing), " ".join(missing)))
    print("check-templates: %s" % ("%d problem(s)" % len(errors) if errors else "all templates are consistent"))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
