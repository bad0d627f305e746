"""The fixed ids the game code names, read from the C++ sources so the content checks follow the code.

    code = code_ids.read(ROOT)      # ROOT holds src/
    code.key_event_ids              # ids a template may name in a KEY_EVENT entry, in code order
    code.identified["ke012"]        # ("I", "object047"): how that key event recognises its touched object
    code.exceptions                 # the rows of the room exception table
    code.literals["message"]        # {"me_d000020": ["src/events/key_event_catalogue.cpp"], ...}

Only the shapes the sources are written in are understood; a source that no longer has them raises
CodeShapeError naming the file, so a rewrite of the code shows up here instead of emptying a check.
"""
import glob
import os
import re
from dataclasses import dataclass, field

KEY_EVENTS_CPP = "src/events/key_events.cpp"
CATALOGUE_CPP = "src/events/key_event_catalogue.cpp"
HANDLERS_CPP = "src/events/key_events_handlers.cpp"
ACTIONS_CPP = "src/events/object_actions.cpp"
EXCEPTIONS_CPP = "src/game/room_exceptions.cpp"
PICTURE_DIALS_CPP = "src/puzzles/picture_dials.cpp"
TEXT_DIALS_CPP = "src/puzzles/text_dials.cpp"
SWITCHES_CPP = "src/puzzles/switch_panels.cpp"
PRESS_ORDER_CPP = "src/puzzles/press_order.cpp"
# The files read for the shapes above.
SHAPED_SOURCES = [KEY_EVENTS_CPP, CATALOGUE_CPP, HANDLERS_CPP, ACTIONS_CPP, EXCEPTIONS_CPP, PICTURE_DIALS_CPP,
                  TEXT_DIALS_CPP, SWITCHES_CPP, PRESS_ORDER_CPP]

# Kinds of id named as string literals anywhere in src/, with the pattern of the whole literal.
LITERAL_KINDS = {
    "message": r"me_d\d{6}",
    "item": r"item\d{3}",
    "object": r"object\d{3}",
    "spare": r"spare\d{3}",
    "gimmick": r"gimmick\d{3}",
    "room": r"bg_game\d{2}_\d{2}[a-z]?",
    "story": r"story\d{3}",
    "tutorial": r"tutorial\d{3}",
    "sound": r"se_[a-z0-9_]+",
    "music": r"bgm_[a-z0-9_]+",
    "flag": r"ke\d{3}[A-Z]?S?",
    # Whole picture names only: a literal ending in "_" is the start of a name the code completes.
    "picture": r"brimvale9_[A-Za-z0-9_]*[A-Za-z0-9]",
}
PICTURE_SOURCES = {"Sprite": "S", "Image": "I", "None": None}
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


class CodeShapeError(Exception):
    pass


@dataclass
class ExceptionRow:
    object_id: str
    rect1: str
    rect2: str
    event_name: str
    rule: str
    flag: str
    line: int


@dataclass
class CatalogueRow:
    event_id: str
    picture: str | None      # "S", "I" or None
    object_id: str | None
    line: int
    ops: set = field(default_factory=set)   # the StepOp names of its steps


@dataclass
class Code:
    key_event_ids: list = field(default_factory=list)
    custom_handlers: set = field(default_factory=set)
    run_directly: set = field(default_factory=set)     # catalogue rows the code runs by id, not by a touch
    catalogue: dict = field(default_factory=dict)      # id -> CatalogueRow
    identified: dict = field(default_factory=dict)     # key event id -> (source letter, object id)
    identified_also: dict = field(default_factory=dict)  # key event id -> a second object id it takes
    fades_touched: set = field(default_factory=set)    # key events that fade the touched object in or out
    links: dict = field(default_factory=dict)          # key event id -> (links it uses, links it fades)
    never_done: set = field(default_factory=set)       # key events that never set their own flag
    actions: dict = field(default_factory=dict)        # action id -> sound key
    exceptions: list = field(default_factory=list)
    floor_flags: set = field(default_factory=set)      # flags the elevator builds from its floor letters
    literals: dict = field(default_factory=dict)       # kind -> {id: [files naming it]}
    # Puzzle families by puzzle number ("001"): what the templates of each family must provide.
    picture_dials: dict = field(default_factory=dict)  # number -> (positions, first picture of each dial)
    number_dials: dict = field(default_factory=dict)   # number -> digits in the answer
    letter_dials: dict = field(default_factory=dict)   # number -> letters in the answer (one-row panels)
    switches: dict = field(default_factory=dict)       # number -> switch count
    press_order: dict = field(default_factory=dict)    # number -> the distinct buttons the answer presses


def _read(root, rel):
    path = os.path.join(root, rel)
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as exc:
        raise CodeShapeError("%s: cannot read (%s)" % (rel, exc))


def _strip_comments(text):
    # Comments may quote ids that the code does not use; string literals hold no "//" here.
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def _line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def _key_event_ids(root, code):
    text = _strip_comments(_read(root, KEY_EVENTS_CPP))
    m = re.search(r"kKeyEventIds\s*\{(.*?)\};", text, re.S)
    if not m:
        raise CodeShapeError("%s: the kKeyEventIds list was not found" % KEY_EVENTS_CPP)
    code.key_event_ids = STRING.findall(m.group(1))
    code.custom_handlers = set(re.findall(r'id == "(ke\w+)"', text))
    for prefix in re.findall(r'id\.starts_with\("(ke\w+)"\)', text):
        code.custom_handlers |= {k for k in code.key_event_ids if k.startswith(prefix)}
    code.run_directly = set(re.findall(r'RunRow\("(ke\w+)"', text))


def _catalogue(root, code):
    text = _strip_comments(_read(root, CATALOGUE_CPP))
    body = re.search(r"BuildCatalogue\(\)\s*\{(.*)\n\}", text, re.S)
    if not body:
        raise CodeShapeError("%s: BuildCatalogue() was not found" % CATALOGUE_CPP)
    start = body.start(1)
    starts = list(re.finditer(r'(?m)^\s*(\{|(Part|LockEvent|DoorEvent)\()\s*"(ke\d{3}[A-Z]?S?)"', body.group(1)))
    if not starts:
        raise CodeShapeError("%s: no catalogue rows were found" % CATALOGUE_CPP)
    # Steps a row maker (Part, LockEvent, DoorEvent) adds to every row it makes.
    maker_ops = {}
    for name in ("Part", "LockEvent", "DoorEvent"):
        head = re.search(r"KeyEventRow %s\(.*?\n\}" % name, text, re.S)
        maker_ops[name] = set(re.findall(r"\bOp::(\w+)", head.group(0))) if head else set()
    for i, m in enumerate(starts):
        end = starts[i + 1].start() if i + 1 < len(starts) else len(body.group(1))
        chunk = body.group(1)[m.start():end]
        maker = m.group(2)
        if maker == "LockEvent":
            source = None
        elif maker == "DoorEvent":
            source = "I"
        else:
            p = re.search(r"\bP::(\w+)", chunk)
            if not p or p.group(1) not in PICTURE_SOURCES:
                raise CodeShapeError("%s:%d: row %s has no picture source"
                                     % (CATALOGUE_CPP, _line_of(text, start + m.start()), m.group(3)))
            source = PICTURE_SOURCES[p.group(1)]
        obj = re.search(r'"(object\d{3})"', chunk)
        row = CatalogueRow(m.group(3), source, obj.group(1) if obj and source else None,
                           _line_of(text, start + m.start()),
                           set(re.findall(r"\bOp::(\w+)", chunk)) | maker_ops.get(maker, set()))
        code.catalogue[row.event_id] = row
        _row_effects(code, row.event_id, row.ops)
        if row.picture and row.object_id:
            code.identified[row.event_id] = (row.picture, row.object_id)
            others = [o for o in re.findall(r'"(object\d{3})"', chunk) if o != row.object_id]
            if others:
                code.identified_also[row.event_id] = others[0]


def _row_effects(code, eid, ops):
    if ops & {"FadeOutTouched", "FadeInTouched"}:
        code.fades_touched.add(eid)
    used = "".join(k for k in "12" if any(("Linked" + k) in op for op in ops))
    faded = "".join(k for k in "12" if ("FadeOutLinked" + k) in ops)
    if used:
        code.links[eid] = (used, faded)
    if "SetDoneFlag" not in ops:
        code.never_done.add(eid)


def _handlers(root, code):
    text = _strip_comments(_read(root, HANDLERS_CPP))
    heads = list(re.finditer(r"bool KeyEvents::CallKeyEvent(\d{3})\(", text))
    for i, m in enumerate(heads):
        end = heads[i + 1].start() if i + 1 < len(heads) else len(text)
        chunk = text[m.start():end]
        code.run_directly |= set(re.findall(r'RunRow\("(ke\w+)"', chunk))
        eid = "ke" + m.group(1)
        if re.search(r"FadeOutObject\((touched|objectTransform)", chunk):
            code.fades_touched.add(eid)
        used = "".join(k for k in "12" if "eventLinkedObject" + k in chunk)
        if used:
            code.links[eid] = (used, "")
        if not re.search(r'SetGameFlag\("%s", true\)|SetGameFlag\(FloorFlag\(each\), each == floor\)' % eid, chunk):
            code.never_done.add(eid)
        source = re.search(r"FindTouchedObjectRecord\(\w+, PictureSource::(\w+)\)", chunk)
        obj = re.search(r'objectId [!=]= "(object\d{3})"', chunk)
        if source and obj and PICTURE_SOURCES.get(source.group(1)):
            code.identified["ke" + m.group(1)] = (PICTURE_SOURCES[source.group(1)], obj.group(1))
    floors = re.search(r'kFloors = "([A-Z]+)"', text)
    flag = re.search(r'std::string\("(ke\d{3})"\) \+ floor', text)
    if floors and flag:
        for f in floors.group(1):
            code.floor_flags |= {flag.group(1) + f, flag.group(1) + f + "S"}


def _actions(root, code):
    text = _strip_comments(_read(root, ACTIONS_CPP))
    m = re.search(r"kActionSounds\{\{(.*?)\}\};", text, re.S)
    if not m:
        raise CodeShapeError("%s: the kActionSounds table was not found" % ACTIONS_CPP)
    code.actions = dict(re.findall(r'\{"(ac\d{3})",\s*"(se_\w+)"\}', m.group(1)))


def _exceptions(root, code):
    text = _strip_comments(_read(root, EXCEPTIONS_CPP))
    row = re.compile(r'\{"(\w*)",\s*"(\w*)",\s*"(\w*)",\s*"(\w*)",\s*Rule::(\w+),\s*"(\w*)"\}')
    for m in row.finditer(text):
        code.exceptions.append(ExceptionRow(*m.groups(), line=_line_of(text, m.start())))
    if not code.exceptions:
        raise CodeShapeError("%s: no exception rows were found" % EXCEPTIONS_CPP)


def _items(text):
    return STRING.findall(text)


def _puzzles(root, code):
    text = _strip_comments(_read(root, PICTURE_DIALS_CPP))
    dial = re.compile(r'PictureDialPanel\("(\d{3})",\s*Names\("(\w*)",\s*\{([^}]*)\}\),\s*'
                      r'Names\("\w*",\s*\{([^}]*)\}\)\)')
    for n, prefix, cycle, answer in dial.findall(text):
        code.picture_dials[n] = (len(_items(answer)), prefix + _items(cycle)[0])
    text = _strip_comments(_read(root, TEXT_DIALS_CPP))
    for n, digits in re.findall(r'TextDialPanel\("(\d{3})",\s*\{NumberRow\("\d{3}",\s*"(\d+)"\)\}', text):
        code.number_dials[n] = len(digits)
    letters = r'TextDialPanel\("(\d{3})",\s*\{LetterRow\("\w*",\s*"\w+",\s*"(\w+)"\)\}'
    for n, answer in re.findall(letters, text):
        code.letter_dials[n] = len(answer)
    text = _strip_comments(_read(root, SWITCHES_CPP))
    for n, count in re.findall(r'SwitchPanel\("(\d{3})",\s*(\d+),', text):
        code.switches[n] = int(count)
    text = _strip_comments(_read(root, PRESS_ORDER_CPP))
    for n, prefix, answer in re.findall(r'PressOrderPanel\("(\d{3})",\s*Prefixed\("(\w*)",\s*\{([^}]*)\}\)', text):
        code.press_order[n] = sorted({prefix + a for a in _items(answer)})
    for what, found, path in (("picture dial", code.picture_dials, PICTURE_DIALS_CPP),
                              ("number dial", code.number_dials, TEXT_DIALS_CPP),
                              ("switch", code.switches, SWITCHES_CPP), ("press order", code.press_order, PRESS_ORDER_CPP)):
        if not found:
            raise CodeShapeError("%s: no %s puzzles were found" % (path, what))


def _literals(root, code):
    code.literals = {kind: {} for kind in LITERAL_KINDS}
    paths = sorted(glob.glob(os.path.join(root, "src", "**", "*.cpp"), recursive=True) +
                   glob.glob(os.path.join(root, "src", "**", "*.h"), recursive=True))
    for path in paths:
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8") as f:
            text = _strip_comments(f.read())
        for m in STRING.finditer(text):
            literal = m.group(1)
            if re.match(r"\s*\+", text[m.end():]):
                continue  # the start of a name the code completes, such as a prefix and a number
            for kind, pattern in LITERAL_KINDS.items():
                if re.fullmatch(pattern, literal):
                    files = code.literals[kind].setdefault(literal, [])
                    if rel not in files:
                        files.append(rel)


def read(root):
    code = Code()
    _key_event_ids(root, code)
    _catalogue(root, code)
    _handlers(root, code)
    _actions(root, code)
    _exceptions(root, code)
    _puzzles(root, code)
    _literals(root, code)
    return code
