#!/usr/bin/env python3
"""Builds the game's sounds from the text recipes in content/audio with sox.

    tools/audio/synthesise.py [--recipes DIR] [--kind se|bgm] [--jobs N] [--only NAME]...  OUT_DIR
    tools/audio/synthesise.py --check [--recipes DIR] OUT_DIR

Every recipe becomes OUT_DIR/<recipe stem>.ogg (mono Vorbis, quality 3):
  se/<key>.sfx     a sound effect: timed layers of sox synthesis, mixed, faded and levelled;
  bgm/<name>.music a looping music track: voices playing written notes, mixed, with the ring-out
                   of the last bar folded back onto the first so the track loops without a seam.
The recipe format is described in content/audio/README.md.

--check reads the built files back and reports length, peak and level of each; it fails on a missing,
silent, clipped or wrongly sized file and on a music track whose end does not join its start.

Output is repeatable: sox runs with fixed dither (-D) and fixed random seeds (-R).
Exit status 0 when every recipe was built (or checked); 1 with a message naming each broken recipe.
"""

import argparse
import array
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
from dataclasses import dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
DEFAULT_RECIPES = HERE.parent.parent / "content" / "audio"

EFFECT_KEYS = (
    "se_balloon se_barcode se_breakwall se_brush se_bt_menu se_button1 se_curtain se_cushion "
    "se_doorlocked se_dooropen se_elevatordown se_elevatormove se_elevatorup se_elevetordoor "
    "se_getitem se_gimmick se_hook se_key1 se_key2 se_liquid se_manhole se_move_main se_openbox1 "
    "se_openbox2 se_opendrawer se_openfetters se_openitem se_openrefrige1 se_opentoilet se_polish "
    "se_putstep se_screw se_selectitem se_spray se_switch1 se_synthitem se_water se_wooden").split()
MUSIC_NAMES = ("brimvale9_bgm_main", "brimvale9_bgm_game01", "brimvale9_bgm_game02")

EFFECT_RATE = 44100
EFFECT_MIN_S, EFFECT_MAX_S = 0.1, 1.5
MUSIC_MIN_S, MUSIC_MAX_S = 30.0, 60.0
MAX_LAYERS = 16
MAX_VOICES = 12
MAX_CHORD = 8
MAX_SYNTH_S = 10.0
EFFECT_LEVEL_DB = -16.0   # the loudest 100 ms of every effect lands here ...
MUSIC_LEVEL_DB = -24.0    # ... and the music, on average, well under it, as a bed
LOUDNESS_WINDOW_S = 0.1
LEAD_IN_S = 0.004
PEAK_CEILING_DB = -1.0    # no file peaks above this
OGG_QUALITY = "3"
MUSIC_SYNTH_RATE = 44100   # notes are made at this rate (sox plucks need it); the track is resampled after
SOX_TIMEOUT_S = 120

# Effects a recipe may use. Effects that read or write files of their own (noiseprof, spectrogram,
# newfile ...) are left out on purpose: a recipe only ever makes sound.
ALLOWED_EFFECTS = frozenset(
    "allpass band bandpass bandreject bass bend chorus compand contrast dcshift delay earwax echo echos "
    "equalizer fade flanger gain highpass lowpass overdrive pad phaser pitch remix repeat reverb reverse "
    "sinc speed synth treble tremolo trim vol".split())
TOKEN = re.compile(r"^[A-Za-z0-9.,:+%/-]+$")
COMMENT = re.compile(r"(^|\s)#.*$")   # '#' after a space starts a comment; inside a word it is a sharp
NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
WAVES = ("sine", "triangle", "square", "sawtooth", "trapezium", "pluck")


class RecipeError(Exception):
    """A recipe that cannot be built; the message names the file and, where known, the line."""


# ---------------------------------------------------------------------------------------------- sox


def sox(args, what):
    """Runs sox repeatably; a failure names what was being made and sox's own complaint."""
    cmd = ["sox", "-D", "-R", "-V2"] + [str(a) for a in args]
    try:
        done = subprocess.run(cmd, capture_output=True, text=True, timeout=SOX_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        raise RecipeError(f"{what}: sox took longer than {SOX_TIMEOUT_S} s (a synth without an end?)")
    if done.returncode != 0:
        complaint = (done.stderr.strip().splitlines() or ["no message"])[-1]
        raise RecipeError(f"{what}: sox failed: {complaint}")
    clipped = [line for line in done.stderr.splitlines() if "clipped" in line]
    if clipped:   # sox works in fixed point inside a chain, so an over-loud step distorts for good
        raise RecipeError(f"{what}: too loud inside the effect chain ({clipped[0].strip()}); lower it with gain")
    return done.stderr


FLOAT = ["-e", "floating-point", "-b", "32"]   # intermediate files: no clipping until the final level


def measure(path):
    """Peak level (dBFS) and length (s) of a sound file, from sox stats."""
    text = sox([path, "-n", "stats"], f"measuring {Path(path).name}")
    values = {}
    for line in text.splitlines():
        m = re.match(r"^(Pk lev dB|Length s)\s+(\S+)", line)
        if m:
            values[m.group(1)] = -math.inf if m.group(2) == "-inf" else float(m.group(2))
    return values.get("Pk lev dB", -math.inf), values.get("Length s", 0.0)


def loudness(path, work, window_s=None):
    """How loud a sound seems, in dB: the RMS after a rough ear-and-small-speaker weighting (bass cut,
    presence lifted). With window_s, the loudest window of that length (for short effects), else the
    whole file (for music)."""
    raw = work / (Path(path).stem + ".weighted.f32")
    sox([path, "-t", "f32", "-c", "1", "-r", "16000", raw, "gain", "-12", "highpass", "200", "highpass", "200",
         "treble", "4", "2000"], f"weighing {Path(path).name}")
    samples = array.array("f")
    samples.frombytes(raw.read_bytes())
    raw.unlink()
    if not samples:
        return -math.inf
    squares = [x * x for x in samples]
    if window_s is None:
        mean = sum(squares) / len(squares)
    else:
        width, hop = max(1, int(16000 * window_s)), 160
        running = [0.0]
        for sq in squares:
            running.append(running[-1] + sq)
        width = min(width, len(squares))
        mean = max((running[i + width] - running[i]) / width for i in range(0, len(squares) - width + 1, hop))
    return 10 * math.log10(mean) + 12 if mean > 0 else -math.inf


def effect_chain(tokens, where):
    """Checks a list of sox effect tokens: allowed effect names, plain arguments only."""
    if not tokens:
        raise RecipeError(f"{where}: no effects given")
    if tokens[0] not in ALLOWED_EFFECTS:
        raise RecipeError(f"{where}: '{tokens[0]}' is not an effect this tool allows")
    for t in tokens:
        if not TOKEN.match(t):
            raise RecipeError(f"{where}: '{t}' is not a plain effect argument")
        # Every word in a chain is an allowed effect or an argument word of one (a wave type, a way of
        # combining); fade shapes are single letters. So a disallowed effect cannot hide further down.
        if t.isalpha() and len(t) > 1 and t not in ALLOWED_EFFECTS and t not in KNOWN_WORDS:
            raise RecipeError(f"{where}: '{t}' is not an effect this tool allows")
    return list(tokens)


# Words that appear as arguments of allowed effects.
KNOWN_WORDS = frozenset(
    "sine square triangle sawtooth trapezium noise whitenoise tpdfnoise pinknoise brownnoise pluck "
    "create mix amod fmod".split())


def number(text, where, low=0.0, high=math.inf):
    try:
        value = float(text)
    except ValueError:
        raise RecipeError(f"{where}: '{text}' is not a number") from None
    if not (low <= value <= high) or math.isnan(value):
        raise RecipeError(f"{where}: {text} is outside {low}..{high}")
    return value


def recipe_lines(path):
    """(line number, tokens) of every non-blank line, comments removed."""
    try:
        text = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError) as e:
        raise RecipeError(f"{path}: cannot read: {e}") from None
    for line_no, line in enumerate(text.splitlines(), 1):
        tokens = COMMENT.sub("", line).split()
        if tokens:
            yield line_no, tokens


def level_and_encode(mixed, out_tmp, rate, target_db, window_s, what):
    """Brings the sound to target_db loudness (never peaking over the ceiling) and writes Vorbis."""
    peak, _ = measure(mixed)
    level = loudness(mixed, Path(out_tmp).parent, window_s)
    if level == -math.inf or peak < -80:
        raise RecipeError(f"{what}: the recipe makes only silence")
    gain = min(target_db - level, PEAK_CEILING_DB - peak)
    sox([mixed, "-r", str(rate), "-c", "1", "-C", OGG_QUALITY, out_tmp, "gain", f"{gain:.3f}"], what)


# ------------------------------------------------------------------------------------------ effects


@dataclass
class EffectRecipe:
    path: Path
    layers: list = field(default_factory=list)   # (start s, effect tokens)
    level_db: float = 0.0
    fade: tuple = ("0.001", "0.03")


def parse_effect(path):
    recipe = EffectRecipe(path)
    for line_no, tokens in recipe_lines(path):
        where = f"{path}:{line_no}"
        word, rest = tokens[0], tokens[1:]
        if word == "layer":
            if len(rest) < 3 or rest[1] != "synth":
                raise RecipeError(f"{where}: a layer is 'layer START synth LENGTH ...'")
            start = number(rest[0], where, 0, EFFECT_MAX_S)
            number(rest[2], where + " (synth length)", 0.001, MAX_SYNTH_S)   # a synth without an end never stops
            recipe.layers.append((start, effect_chain(rest[1:], where)))
        elif word == "level" and len(rest) == 1:
            recipe.level_db = number(rest[0], where, -24, 6)
        elif word == "fade" and len(rest) == 2:
            recipe.fade = (str(number(rest[0], where, 0, 0.5)), str(number(rest[1], where, 0, 1.0)))
        else:
            raise RecipeError(f"{where}: unknown line '{' '.join(tokens)}'")
    if not recipe.layers:
        raise RecipeError(f"{path}: no layers")
    if len(recipe.layers) > MAX_LAYERS:
        raise RecipeError(f"{path}: more than {MAX_LAYERS} layers")
    return recipe


def build_effect(path, out_tmp, work):
    recipe = parse_effect(path)
    layers = []
    for i, (start, chain) in enumerate(recipe.layers):
        layer = work / f"layer{i}.wav"
        # The closing trim bounds what any chain can make (repeat, pad), whatever its numbers say.
        sox(["-r", str(EFFECT_RATE), "-c", "1", "-n"] + FLOAT + [layer] + chain
            + ["pad", f"{start:.4f}", "trim", "0", f"{EFFECT_MAX_S + 0.5}"], f"{path}: layer {i + 1}")
        layers.append(layer)
    mixed = work / "mixed.wav"
    inputs = (["-m"] if len(layers) > 1 else []) + layers   # -m scales each layer by 1/n: no clipping
    # The closing fades make sure no effect starts or stops with a click, whatever its layers do; the
    # headroom in front lets a full-scale layer through the filter (the level is set afterwards anyway).
    # A few milliseconds of silence in front keep the encoder's smear of a sharp attack inside the file.
    sox(inputs + FLOAT + [mixed, "gain", "-6", "highpass", "25", "fade", "q", recipe.fade[0], "0", recipe.fade[1],
                          "pad", f"{LEAD_IN_S}"], f"{path}: mixing")
    length = measure(mixed)[1]
    if not (EFFECT_MIN_S <= length <= EFFECT_MAX_S):
        raise RecipeError(f"{path}: lasts {length:.2f} s; an effect lasts {EFFECT_MIN_S}..{EFFECT_MAX_S} s")
    level_and_encode(mixed, out_tmp, EFFECT_RATE, EFFECT_LEVEL_DB + recipe.level_db, LOUDNESS_WINDOW_S, str(path))


# -------------------------------------------------------------------------------------------- music


@dataclass
class Voice:
    wave: str
    gain: float = -12.0
    attack: float = 0.01
    release: float = 0.1
    effects: list = field(default_factory=list)
    notes: list = field(default_factory=list)    # (beats, [Hz ...]); an empty list is a rest
    bar_marks: list = field(default_factory=list)  # beat positions of '|' marks, with their line


@dataclass
class MusicRecipe:
    path: Path
    tempo: float = 0.0
    beats: int = 4
    bars: int = 0
    rate: int = 32000
    tail: float = 4.0
    master: list = field(default_factory=list)
    chords: dict = field(default_factory=dict)
    voices: dict = field(default_factory=dict)


def note_hz(name, where):
    m = NOTE.match(name)
    if not m:
        raise RecipeError(f"{where}: '{name}' is not a note (like A4, C#3, Bb2)")
    semis = NOTE_INDEX[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) - 4)
    return 440.0 * 2 ** (semis / 12)


def parse_pitches(text, recipe, where):
    if text == "r":
        return []
    names = []
    for piece in text.split("+"):
        names += recipe.chords.get(piece, [piece])
    if len(names) > MAX_CHORD:
        raise RecipeError(f"{where}: more than {MAX_CHORD} notes at once")
    return [note_hz(n, where) for n in names]


def parse_voice(rest, where):
    if len(rest) < 2 or rest[1] not in WAVES:
        raise RecipeError(f"{where}: a voice is 'voice NAME WAVE [gain=dB attack=s release=s]', WAVE one of "
                          + ", ".join(WAVES))
    voice = Voice(rest[1])
    for option in rest[2:]:
        key, _, value = option.partition("=")
        if key == "gain":
            voice.gain = number(value, where, -60, 0)
        elif key in ("attack", "release"):
            setattr(voice, key, number(value, where, 0, 8))
        else:
            raise RecipeError(f"{where}: unknown voice option '{option}'")
    return rest[0], voice


def parse_music(path):
    recipe = MusicRecipe(path)
    for line_no, tokens in recipe_lines(path):
        where = f"{path}:{line_no}"
        word, rest = tokens[0], tokens[1:]
        if word == "tempo" and len(rest) == 1:
            recipe.tempo = number(rest[0], where, 30, 240)
        elif word in ("beats", "bars") and len(rest) == 1 and rest[0].isdigit():
            setattr(recipe, word, int(rest[0]))
        elif word == "rate" and rest in (["22050"], ["32000"], ["44100"]):
            recipe.rate = int(rest[0])
        elif word == "tail" and len(rest) == 1:
            recipe.tail = number(rest[0], where, 0, 10)
        elif word == "master":
            recipe.master = effect_chain(rest, where)
        elif word == "chord" and len(rest) >= 2:
            for n in rest[1:]:
                note_hz(n, where)
            recipe.chords[rest[0]] = rest[1:]
        elif word == "voice":
            name, voice = parse_voice(rest, where)
            if name in recipe.voices or len(recipe.voices) == MAX_VOICES:
                raise RecipeError(f"{where}: voice '{name}' is declared twice, or there are more than {MAX_VOICES}")
            recipe.voices[name] = voice
        elif word == "fx" and len(rest) >= 2:
            voice_of(recipe, rest[0], where).effects = effect_chain(rest[1:], where)
        elif word.endswith(":"):
            parse_part(recipe, voice_of(recipe, word[:-1], where), rest, where)
        else:
            raise RecipeError(f"{where}: unknown line '{' '.join(tokens)}'")
    check_music(recipe)
    return recipe


def voice_of(recipe, name, where):
    if name not in recipe.voices:
        raise RecipeError(f"{where}: voice '{name}' is not declared (declare it first with 'voice')")
    return recipe.voices[name]


def parse_part(recipe, voice, tokens, where):
    for token in tokens:
        if token == "|":
            voice.bar_marks.append((sum(b for b, _ in voice.notes), where))
            continue
        pitches, slash, beats = token.rpartition("/")
        if not slash:
            raise RecipeError(f"{where}: '{token}' is not NOTE/BEATS, CHORD/BEATS or r/BEATS")
        voice.notes.append((number(beats, f"{where} ('{token}')", 0.125, 64), parse_pitches(pitches, recipe, where)))


def check_music(recipe):
    path = recipe.path
    if recipe.tempo == 0 or recipe.bars == 0 or not (1 <= recipe.beats <= 12):
        raise RecipeError(f"{path}: needs 'tempo', 'bars' and 'beats' (1..12)")
    if not recipe.voices:
        raise RecipeError(f"{path}: no voices")
    total = recipe.bars * recipe.beats
    length = total * 60 / recipe.tempo
    if not (MUSIC_MIN_S <= length <= MUSIC_MAX_S):
        raise RecipeError(f"{path}: {recipe.bars} bars at {recipe.tempo:g} make {length:.1f} s; "
                          f"a track lasts {MUSIC_MIN_S:g}..{MUSIC_MAX_S:g} s")
    if recipe.tail >= length:
        raise RecipeError(f"{path}: the tail must be shorter than the track")
    for name, voice in recipe.voices.items():
        written = sum(b for b, _ in voice.notes)
        if abs(written - total) > 1e-6:
            raise RecipeError(f"{path}: voice '{name}' has {written:g} beats; {recipe.bars} bars need {total}")
        for at, where in voice.bar_marks:
            if abs(at / recipe.beats - round(at / recipe.beats)) > 1e-6:
                raise RecipeError(f"{where}: voice '{name}': bar line at beat {at:g}, inside bar "
                                  f"{int(at // recipe.beats) + 1}")


def render_note(recipe, voice, hz, samples, out, what):
    """One note (or chord, or rest) lasting exactly `samples` samples, shaped by the voice's envelope."""
    d = f"{samples}s"
    if not hz:
        chain = ["synth", d, "sine", "0", "vol", "0"]
        channels = 1
    else:
        chain = ["synth", d] + [t for f in hz for t in (voice.wave, f"{f:.3f}")]
        channels = len(hz)
        if channels > 1:
            chain += ["remix", "-"]
        length = samples / MUSIC_SYNTH_RATE
        # A short note keeps the shape of its envelope, squeezed to fit inside it.
        squeeze = min(1.0, 0.98 * length / (voice.attack + voice.release or 1))
        attack, release = voice.attack * squeeze, voice.release * squeeze
        # remix averages the tones; giving back 10 log10(n) dB makes a chord about as loud as one note.
        gain = voice.gain + 10 * math.log10(channels)
        chain += ["fade", "q", f"{attack:.4f}", d, f"{release:.4f}", "gain", f"{gain:.2f}"]
    sox(["-r", str(MUSIC_SYNTH_RATE), "-c", str(channels), "-n"] + FLOAT + [out] + chain, what)


def render_voice(recipe, name, voice, work):
    """The voice's notes laid end to end (sample-exact), then its own effects over track plus tail."""
    beat_s = 60 / recipe.tempo
    cache, pieces, at = {}, [], 0.0
    for beats, hz in voice.notes:
        start, end = round(at * beat_s * MUSIC_SYNTH_RATE), round((at + beats) * beat_s * MUSIC_SYNTH_RATE)
        at += beats
        key = (tuple(hz), end - start)
        if key not in cache:
            cache[key] = work / f"{name}_{len(cache)}.wav"
            render_note(recipe, voice, hz, end - start, cache[key], f"{recipe.path}: voice '{name}'")
        pieces.append(cache[key])
    joined, out = work / f"{name}_joined.wav", work / f"{name}.wav"
    # sox takes the pieces in order; long tracks can have hundreds, so join them in batches.
    batches = [pieces[i:i + 200] for i in range(0, len(pieces), 200)]
    batch_files = []
    for i, batch in enumerate(batches):
        bf = work / f"{name}_batch{i}.wav"
        sox(batch + [bf], f"{recipe.path}: joining voice '{name}'")
        batch_files.append(bf)
    if len(batch_files) == 1:
        shutil.move(batch_files[0], joined)
    else:
        sox(batch_files + [joined], f"{recipe.path}: joining voice '{name}'")
    sox([joined, out, "pad", "0", f"{recipe.tail:.3f}"] + voice.effects
        + ["trim", "0", f"{track_samples(recipe) + tail_samples(recipe)}s"], f"{recipe.path}: effects of '{name}'")
    return out


def track_samples(recipe, rate=None):
    return round(recipe.bars * recipe.beats * 60 / recipe.tempo * (rate or MUSIC_SYNTH_RATE))


def tail_samples(recipe):
    return round(recipe.tail * MUSIC_SYNTH_RATE)


def build_music(path, out_tmp, work):
    recipe = parse_music(path)
    voices = [render_voice(recipe, name, voice, work) for name, voice in recipe.voices.items()]
    mixed, full = work / "mixed.wav", work / "full.wav"
    sox((["-m"] if len(voices) > 1 else []) + voices + [mixed], f"{path}: mixing")
    sox([mixed, "-r", str(recipe.rate), full] + recipe.master
        + ["trim", "0", f"{track_samples(recipe) + tail_samples(recipe)}s", "rate", str(recipe.rate)],
        f"{path}: master effects")
    # Fold the ring-out past the last bar back onto the start: the looped track then sounds exactly
    # as if the last bar ran on into the first.
    body, tail, looped = work / "body.wav", work / "tail.wav", work / "looped.wav"
    n = track_samples(recipe, recipe.rate)
    sox([full, body, "trim", "0", f"{n}s"], f"{path}: loop body")
    sox([full, tail, "trim", f"{n}s"], f"{path}: loop tail")
    sox(["-m", "-v", "1", body, "-v", "1", tail, looped, "trim", "0", f"{n}s"], f"{path}: loop join")
    level_and_encode(looped, out_tmp, recipe.rate, MUSIC_LEVEL_DB, None, str(path))


# ------------------------------------------------------------------------------------------ driving


def recipes_in(folder, kind):
    found = []
    if kind in (None, "se"):
        found += sorted((folder / "se").glob("*.sfx"))
    if kind in (None, "bgm"):
        found += sorted((folder / "bgm").glob("*.music"))
    return found


def build_one(path, out_dir):
    """Builds one recipe; the old output goes first, so a broken recipe never leaves a stale sound."""
    target = out_dir / (path.stem + ".ogg")
    target.unlink(missing_ok=True)
    with tempfile.TemporaryDirectory(prefix="velmora-audio-") as tmp:
        work = Path(tmp)
        out_tmp = work / "out.ogg"
        (build_effect if path.suffix == ".sfx" else build_music)(path, out_tmp, work)
        shutil.move(out_tmp, target)
    return target


def build(args):
    paths = recipes_in(args.recipes, args.kind)
    if args.only:
        paths = [p for p in paths if p.stem in args.only]
        missing = set(args.only) - {p.stem for p in paths}
        if missing:
            print(f"synthesise: no recipe named {', '.join(sorted(missing))}", file=sys.stderr)
            return 1
    if not paths:
        print(f"synthesise: no recipes found under {args.recipes}", file=sys.stderr)
        return 1
    stems = [p.stem for p in paths]
    twins = sorted({s for s in stems if stems.count(s) > 1})
    if twins:   # both would be written to one file
        print(f"synthesise: two recipes share the name(s): {', '.join(twins)}", file=sys.stderr)
        return 1
    try:
        args.out.mkdir(parents=True, exist_ok=True)
    except OSError as e:
        print(f"synthesise: cannot make the output folder {args.out}: {e}", file=sys.stderr)
        return 1
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(build_one, p, args.out): p for p in paths}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
            except (RecipeError, OSError) as e:
                failures += 1
                print(f"synthesise: {futures[future]}: {e}" if isinstance(e, OSError) else f"synthesise: {e}",
                      file=sys.stderr)
    built = len(paths) - failures
    print(f"synthesise: {built} of {len(paths)} sounds built into {args.out}")
    return 1 if failures else 0


# -------------------------------------------------------------------------------------------- check


def read_samples(path, work):
    """The decoded samples of a sound file as floats in -1..1."""
    wav = work / (path.stem + ".wav")
    sox([path, "-b", "16", "-e", "signed-integer", wav], f"decoding {path.name}")
    with wave.open(str(wav), "rb") as w:
        frames, width = w.readframes(w.getnframes()), w.getsampwidth()
    assert width == 2
    count = len(frames) // 2
    return [int.from_bytes(frames[2 * i:2 * i + 2], "little", signed=True) / 32768 for i in range(count)]


def loop_jump(samples):
    """How the step from the last sample to the first compares with the track's own steps (1 = typical)."""
    steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
    typical = steps[int(len(steps) * 0.99)] or 1e-9
    return abs(samples[0] - samples[-1]) / typical


def check(args):
    expected = {k: "se" for k in EFFECT_KEYS} | {m: "bgm" for m in MUSIC_NAMES}
    problems, total_bytes = [], 0
    with tempfile.TemporaryDirectory(prefix="velmora-audio-check-") as tmp:
        for name, kind in sorted(expected.items(), key=lambda kv: (kv[1], kv[0])):
            path = args.out / f"{name}.ogg"
            if not path.is_file():
                problems.append(f"{name}: missing")
                continue
            total_bytes += path.stat().st_size
            try:
                peak, length = measure(path)
                level = loudness(path, Path(tmp), LOUDNESS_WINDOW_S if kind == "se" else None)
            except RecipeError as e:
                problems.append(f"{name}: {e}")
                continue
            low, high = (EFFECT_MIN_S, EFFECT_MAX_S) if kind == "se" else (MUSIC_MIN_S, MUSIC_MAX_S)
            line = f"{name:24} {length:6.2f} s  peak {peak:6.1f} dB  loudness {level:6.1f} dB"
            line += f"  {path.stat().st_size / 1024:6.1f} KiB"
            if level < -50:
                problems.append(f"{name}: silent")
            if peak > -0.1:
                problems.append(f"{name}: clipped (peak {peak:.2f} dB)")
            if not (low - 0.02 <= length <= high + 0.02):
                problems.append(f"{name}: lasts {length:.2f} s, not {low:g}..{high:g} s")
            if kind == "se":
                xs = read_samples(path, Path(tmp))
                edge = max(abs(x) for x in xs[:8] + xs[-8:])
                if edge > 0.02:
                    problems.append(f"{name}: starts or ends abruptly (level {edge:.3f} at an edge); a click")
            if kind == "bgm":
                jump = loop_jump(read_samples(path, Path(tmp)))
                line += f"  loop step {jump:.2f}"
                if jump > 1.5:
                    problems.append(f"{name}: the end does not join the start (step {jump:.1f} x the usual)")
            print(line)
    extra = sorted({p.stem for p in args.out.glob("*.ogg")} - set(expected))
    print(f"total {total_bytes / 1024:.0f} KiB" + (f"; not used by the game: {', '.join(extra)}" if extra else ""))
    for p in problems:
        print(f"synthesise --check: {p}", file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the game's sounds from their recipes with sox.")
    parser.add_argument("out", type=Path, help="folder the .ogg files are written to (or checked in)")
    parser.add_argument("--recipes", type=Path, default=DEFAULT_RECIPES, help="the content/audio folder")
    parser.add_argument("--kind", choices=("se", "bgm"), help="build only effects or only music")
    parser.add_argument("--only", action="append", metavar="NAME", help="build only this recipe (by name; repeatable)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="recipes built at once")
    parser.add_argument("--check", action="store_true", help="check built files instead of building")
    args = parser.parse_args(argv)
    if shutil.which("sox") is None:
        print("synthesise: sox is not installed (apt-get install sox libsox-fmt-all)", file=sys.stderr)
        return 1
    if not args.check and not args.recipes.is_dir():
        print(f"synthesise: recipe folder not found: {args.recipes}", file=sys.stderr)
        return 1
    return check(args) if args.check else build(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
