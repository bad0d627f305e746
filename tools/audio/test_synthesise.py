#!/usr/bin/env python3
"""Tests of the sound synthesiser: broken recipes are refused by name and leave nothing behind, good ones
give levelled, click-free effects and music whose end runs into its start.

    python3 tools/audio/test_synthesise.py
"""

import contextlib
import io
import math
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import synthesise as S  # noqa: E402

GOOD_EFFECT = """# a short ring
layer 0     synth 0.3 sine 880 fade l 0.001 0.3 0.299 gain -6
layer 0.1   synth 0.2 pinknoise gain -8 bandpass 2000 1q fade h 0.02 0.2 0.1
"""

# 30 s: 10 bars of 4 at 80 bpm. The last bar holds a long note; the first beat is a rest, so whatever is
# heard at the very start of the track can only be the last bar ringing on.
GOOD_MUSIC = """tempo 80
beats 4
bars 10
tail 3
master reverb 60 50 100
chord Am A3 C4 E4
voice pad triangle gain=-12 attack=0.05 release=0.05
voice bell pluck gain=-8
pad:  r/1 Am/3 | Am/4 | Am/4 | Am/4 | Am/4 | Am/4 | Am/4 | Am/4 | Am/4 | Am/4 |
bell: r/4 | r/4 | r/4 | r/4 | r/4 | r/4 | r/4 | r/4 | r/4 | r/3 A5/1 |
"""

MUSIC_HEAD = "tempo 80\nbeats 4\nbars 10\nvoice v sine\n"
TEN_BARS = "v: " + " ".join(["C4/4"] * 10) + "\n"


class Workspace:
    """A recipe folder and an output folder in a temporary directory."""

    def __init__(self, tmp):
        self.root = Path(tmp)
        self.recipes, self.out = self.root / "audio", self.root / "out"
        (self.recipes / "se").mkdir(parents=True)
        (self.recipes / "bgm").mkdir()
        self.out.mkdir()

    def add(self, kind, name, text):
        path = self.recipes / kind / (name + (".sfx" if kind == "se" else ".music"))
        path.write_bytes(text if isinstance(text, bytes) else text.encode())
        return path

    def run(self, *extra):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            status = S.main(["--recipes", str(self.recipes), "--jobs", "2", *extra, str(self.out)])
        return status, err.getvalue()


class BrokenRecipes(unittest.TestCase):
    # (kind, recipe text, what the message must say)
    CASES = [
        ("se", "layer 0 sine 440\n", "a layer is 'layer START synth LENGTH"),
        ("se", "layer 0 synth sine 440\n", "is not a number"),
        ("se", "layer 0 synth 0.3 sine 440 fade q 0 0.3 0.1 spectrogram\n", "'spectrogram' is not an effect"),
        ("se", "layer 0 synth 0.3 sine 440 noiseprof\n", "'noiseprof' is not an effect"),
        ("se", "layer 0 synth 0.3 sine 440 gain ;rm\n", "not a plain effect argument"),
        ("se", "layer 0 synth 0.3 sine 440 vol 0\n", "only silence"),
        ("se", "layer 0 synth 3 sine 440\n", "an effect lasts"),
        ("se", "layer 0 synth 0.05 sine 440\n", "an effect lasts"),
        ("se", "layer 0 synth 0.3 sine 440 gain 20\n", "too loud inside the effect chain"),
        ("se", "layer 0 synth 0.3 sine 440 lowpass\n", "sox failed"),
        ("se", "layer 0 synth 0.3 sine 440\nvolume 3\n", "unknown line"),
        ("se", "# nothing but a comment\n", "no layers"),
        ("se", b"layer 0 synth 0.3 sine 440 \xff\n", "cannot read"),
        ("bgm", MUSIC_HEAD + "v: C4/4\n", "has 4 beats; 10 bars need 40"),
        ("bgm", MUSIC_HEAD + "v: C4/3 | " + " ".join(["C4/4"] * 9) + " C4/1\n", "bar line at beat 3"),
        ("bgm", MUSIC_HEAD + "w: C4/40\n", "voice 'w' is not declared"),
        ("bgm", MUSIC_HEAD + "v: H4/40\n", "'H4' is not a note"),
        ("bgm", MUSIC_HEAD + "v: C4\n", "is not NOTE/BEATS"),
        ("bgm", "tempo 120\nbeats 4\nbars 4\nvoice v sine\nv: C4/16\n", "a track lasts"),
        ("bgm", "tempo 80\nbeats 4\nbars 10\nvoice v organ\n" + TEN_BARS, "WAVE one of"),
        ("bgm", MUSIC_HEAD + "fx v delay 1 newfile\n" + TEN_BARS, "'newfile' is not an effect"),
        ("bgm", "tempo 80\nbars 10\n" + TEN_BARS, "is not declared"),
        ("bgm", "tempo 80\nbeats 4\nbars 10\ntail 40\nvoice v sine\n" + TEN_BARS, "outside 0..10"),
        ("bgm", MUSIC_HEAD + "v: " + "+".join(["C4"] * 9) + "/40\n", "more than 8 notes at once"),
        ("bgm", MUSIC_HEAD + "voice v pluck\n" + TEN_BARS, "declared twice"),
    ]

    def test_each_broken_recipe_is_named_and_leaves_no_output(self):
        for kind, text, expected in self.CASES:
            with self.subTest(recipe=text[:60]), tempfile.TemporaryDirectory() as tmp:
                ws = Workspace(tmp)
                broken = ws.add(kind, "broken", text)
                ws.add("se", "good", GOOD_EFFECT)
                (ws.out / "broken.ogg").write_bytes(b"last run's sound")
                status, err = ws.run()
                self.assertEqual(status, 1)
                self.assertIn(str(broken), err)
                self.assertIn(expected, err)
                self.assertFalse((ws.out / "broken.ogg").exists(), "a stale sound would ship")
                self.assertTrue((ws.out / "good.ogg").is_file(), "one broken recipe stopped the others")

    def test_missing_recipe_names_are_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            ws = Workspace(tmp)
            ws.add("se", "good", GOOD_EFFECT)
            status, err = ws.run("--only", "se_nothing")
            self.assertEqual(status, 1)
            self.assertIn("no recipe named se_nothing", err)


class Notes(unittest.TestCase):
    def test_note_names(self):
        for name, hz in [("A4", 440.0), ("A3", 220.0), ("C4", 261.626), ("C#4", 277.183), ("Db4", 277.183),
                         ("Bb2", 116.541), ("B3", 246.942), ("C-1", 8.176), ("E6", 1318.51)]:
            with self.subTest(name=name):
                self.assertAlmostEqual(S.note_hz(name, "test"), hz, places=2)

    def test_sharp_inside_a_word_is_not_a_comment(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / "x.music"
            path.write_text("chord A A2 C#3 E3   # a comment\n# whole line\n")
            self.assertEqual(list(S.recipe_lines(path)), [(1, ["chord", "A", "A2", "C#3", "E3"])])


def samples_of(path, tmp):
    return S.read_samples(path, Path(tmp))


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs)) if xs else 0.0


class GoodRecipes(unittest.TestCase):
    def test_effect_is_levelled_faded_and_repeatable(self):
        with tempfile.TemporaryDirectory() as tmp:
            ws = Workspace(tmp)
            ws.add("se", "ring", GOOD_EFFECT)
            self.assertEqual(ws.run()[0], 0)
            first = (ws.out / "ring.ogg").read_bytes()
            peak, length = S.measure(ws.out / "ring.ogg")
            self.assertAlmostEqual(length, 0.3, delta=0.005)
            self.assertLess(peak, -0.5)
            level = S.loudness(ws.out / "ring.ogg", Path(tmp), S.LOUDNESS_WINDOW_S)
            self.assertAlmostEqual(level, S.EFFECT_LEVEL_DB, delta=1.0)
            xs = samples_of(ws.out / "ring.ogg", tmp)
            self.assertLess(abs(xs[0]), 0.01)
            self.assertLess(abs(xs[-1]), 0.01)
            self.assertEqual(ws.run()[0], 0)
            self.assertEqual((ws.out / "ring.ogg").read_bytes(), first, "same recipe, different bytes")

    def test_music_loops_with_the_last_bar_ringing_into_the_first(self):
        with tempfile.TemporaryDirectory() as tmp:
            ws = Workspace(tmp)
            ws.add("bgm", "track", GOOD_MUSIC)
            status, err = ws.run()
            self.assertEqual(status, 0, err)
            xs = samples_of(ws.out / "track.ogg", tmp)
            self.assertEqual(len(xs), 30 * 32000)   # exactly ten bars at the output rate
            self.assertLess(S.loop_jump(xs), 1.5)
            # The first beat is written as a rest: only the folded ring-out of the last bar sounds there.
            start, later = rms(xs[:3200]), rms(xs[16000:19200])   # 0-0.1 s against 0.5-0.6 s
            self.assertGreater(start, 0.003)
            self.assertGreater(start, later)


if __name__ == "__main__":
    unittest.main()
