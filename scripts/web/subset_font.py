#!/usr/bin/python3
"""Cuts the Japanese font down to the characters the game can show, for the browser download.

subset_font.py FONT OUT_FONT ROOT
The characters: every text table and tutorial under content/tables/, the scenes and templates under
content/ (labels), the string literals of the program (src/, app/, backends/: UI texts such as the loading
label, the hint and save messages), and all of printable ASCII (for typed-in or generated texts). A character
of the game that the font itself lacks is listed on standard error; it would be missing on the desktop too.
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Quoted C++ string literals, including u8"..."; escapes stay as they are, only real characters count.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters(root: pathlib.Path) -> set[str]:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update("……「」『』（）！？、。・ー〜")  # the empty-text stand-in and the punctuation of the texts
    content = root / "content"
    for pattern in ("tables/**/*.tsv", "tables/**/*.txt", "**/*.json"):
        for path in content.glob(pattern):
            chars.update(path.read_text(encoding="utf-8"))
    for folder in ("src", "app", "backends"):
        for path in (root / folder).rglob("*"):
            if path.suffix in (".cpp", ".h"):
                for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                    chars.update(literal)
    return {c for c in chars if c.isprintable() or c == "\u3000"}


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    font_path, out_path, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    wanted = characters(root)
    cmap = TTFont(font_path).getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap and ord(c) > 0x7F)
    if missing:
        print("subset_font: the font has no glyph for " + " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(str(font_path), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in wanted if ord(c) in cmap))
    subsetter.subset(font)
    out_path.parent.mkdir(parents=True, exist_ok=True)
    temporary = out_path.with_suffix(out_path.suffix + ".tmp")
    subset.save_font(font, str(temporary), options)
    temporary.replace(out_path)
    kept = len(TTFont(out_path).getBestCmap())
    print(f"subset_font: {kept} characters, {font_path.stat().st_size} -> {out_path.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
