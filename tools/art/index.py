#!/usr/bin/env python3
"""Writes content/art/INDEX.md: every picture with its pixel size and the note from its first comment
(what it shows and where it sits), so template authors can place parts without opening each file.

    tools/art/index.py            # rewrite the index
    tools/art/index.py --check    # exit 1 when the index is out of date
"""
import glob
import os
import re
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
FOLDERS = ["title", "endings", "builtin", "ui", "ads", "rooms", "objects", "spares", "gimmicks", "items"]


def describe(path):
    text = open(path, encoding="utf-8").read()
    size = re.search(r'<svg[^>]*\bwidth="(\d+)"[^>]*\bheight="(\d+)"', text)
    note = re.search(r"<!--(.*?)-->", text, re.S)
    dims = f"{size.group(1)}x{size.group(2)}" if size else "?"
    words = " ".join(note.group(1).split()).replace("|", "/") if note else ""
    return dims, words


def render():
    lines = ["# Picture index", "",
             "Written by `tools/art/index.py` from the first comment of each SVG; do not edit by hand.",
             "Positions are centres in the pixels of the picture the part sits on (origin top-left)."]
    for folder in FOLDERS:
        files = sorted(glob.glob(os.path.join(ART, folder, "*.svg")))
        lines += ["", f"## {folder}/ ({len(files)})", "", "| Name | Size | What, and where it sits |", "|---|---|---|"]
        for path in files:
            dims, words = describe(path)
            lines.append(f"| `{os.path.basename(path)[:-4]}` | {dims} | {words} |")
    return "\n".join(lines) + "\n"


def main():
    target = os.path.join(ART, "INDEX.md")
    fresh = render()
    if "--check" in sys.argv[1:]:
        old = open(target, encoding="utf-8").read() if os.path.exists(target) else ""
        if old != fresh:
            print("index: content/art/INDEX.md is out of date; run tools/art/index.py", file=sys.stderr)
            return 1
        return 0
    with open(target, "w", encoding="utf-8") as out:
        out.write(fresh)
    return 0


if __name__ == "__main__":
    sys.exit(main())
