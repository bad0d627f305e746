#!/usr/bin/python3
"""assemble_site.py PROGRAM_DIR SITE_DIR: the folder a web host serves, from the linked program.

PROGRAM_DIR holds what emcc wrote (velmora.js, velmora.wasm, velmora.data). SITE_DIR is written afresh:
  velmora.<hash>.js/.wasm/.data  the program and its data, named by their content (cached for good)
  index.html                     the page, carrying the list of this build's files with sizes and SHA-256,
                                 so it loads, counts and checks exactly those (web/index.html)
  sw.js                          the service worker, carrying the list of every file of this build it keeps
                                 for offline play (web/sw.js)
  velmora.ja.webmanifest, velmora.en.webmanifest  the installed app, one per language
  icon-192.png, icon-512.png, icon-maskable-512.png  rendered from the game's own art
  FILE.gz                        gzip beside each file that gets smaller, for hosts that send it as it is
and prints one line per file with its size and gzip size.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WEB = os.path.join(ROOT, "web")
# The app icon is the true ending's replay badge: the tower at dawn with every window lit.
ICON_ART = os.path.join(ROOT, "content", "art", "builtin", "bt_end_true.svg")
TITLE_COLOUR = "#1d2336"  # the title view's night sky (content/art/title/brimvale9_bg_top.svg)
PROGRAM = ("velmora.js", "velmora.wasm", "velmora.data")
BUILD_MARK = '<script id="velmora-build" type="application/json">null</script>'
NAMES = {
    "ja": ("脱出ゲーム ヴェルモラ", "ヴェルモラ", "塔の地下牢で目覚めた写真家が、仕掛けを一つずつ解いて正面の扉から外へ出る脱出ゲーム。"),
    "en": ("Escape Game - The Velmora", "The Velmora", "A photographer wakes up chained in the tower's cell and works through its locks, floor by floor, out of the front door."),
}


def sha256(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


def write(site: str, name: str, data: bytes) -> dict:
    with open(os.path.join(site, name), "wb") as f:
        f.write(data)
    return {"name": name, "size": len(data), "sha256": sha256(data)}


def render_icons(site: str) -> list:
    """The plain icons show the badge whole; the maskable one keeps it inside the middle 70 %, on the title's
    colour, because launchers cut that icon to their own shape."""
    with open(ICON_ART, encoding="utf-8") as f:
        art = f.read()
    inner = art[art.index(">", art.index("<svg")) + 1:art.rindex("</svg>")]
    maskable = (f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
                f'<rect width="200" height="200" fill="{TITLE_COLOUR}"/>'
                f'<svg x="30" y="30" width="140" height="140" viewBox="0 0 200 200">{inner}</svg></svg>')
    icons = []
    with tempfile.TemporaryDirectory() as tmp:
        wrapped = os.path.join(tmp, "maskable.svg")
        with open(wrapped, "w", encoding="utf-8") as f:
            f.write(maskable)
        for name, source, size in (("icon-192.png", ICON_ART, 192), ("icon-512.png", ICON_ART, 512),
                                   ("icon-maskable-512.png", wrapped, 512)):
            out = os.path.join(tmp, name)
            subprocess.run(["rsvg-convert", "--format=png", f"--width={size}", f"--height={size}",
                            f"--output={out}", source], check=True)
            with open(out, "rb") as f:
                icons.append(write(site, name, f.read()))
    return icons


def manifest(lang: str) -> bytes:
    name, short, description = NAMES[lang]
    return json.dumps({
        "name": name, "short_name": short, "description": description, "lang": lang,
        "id": "./", "start_url": "./", "scope": "./",
        "display": "fullscreen", "display_override": ["fullscreen", "standalone"], "orientation": "portrait",
        "background_color": TITLE_COLOUR, "theme_color": TITLE_COLOUR,
        "icons": [{"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
                  {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
                  {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
    }, ensure_ascii=False, indent=1).encode("utf-8")


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, site = sys.argv[1], sys.argv[2]
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)

    files = {}
    for name in PROGRAM:
        with open(os.path.join(program, name), "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(name)
        files[ext[1:]] = write(site, f"{stem}.{sha256(data)[:20]}{ext}", data)
    kept = list(files.values()) + render_icons(site)
    kept += [write(site, f"velmora.{lang}.webmanifest", manifest(lang)) for lang in NAMES]

    version = sha256("".join(f["sha256"] for f in kept).encode())[:16]
    with open(os.path.join(WEB, "index.html"), encoding="utf-8") as f:
        page = f.read()
    if page.count(BUILD_MARK) != 1:
        print(f"assemble_site: web/index.html must hold {BUILD_MARK} once", file=sys.stderr)
        return 1
    build = json.dumps({"version": version, "files": files}, separators=(",", ":"))
    page = page.replace(BUILD_MARK, BUILD_MARK.replace(">null<", f">{build}<"))
    index = write(site, "index.html", page.encode("utf-8"))
    kept.append(index)

    with open(os.path.join(WEB, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    keep = json.dumps({"version": version, "files": kept}, separators=(",", ":"))
    write(site, "sw.js", f"// Written by scripts/web/assemble_site.py: this build's files.\n"
                         f"self.VELMORA_BUILD = {keep};\n{worker}".encode("utf-8"))

    total_gzip = 0
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data) * 0.95:
            with open(path + ".gz", "wb") as f:
                f.write(packed)
        sent = min(len(packed), len(data))
        if name in (f["name"] for f in (index, *files.values())):
            total_gzip += sent
        print(f"{name:40} {len(data):10d} bytes, {sent:10d} as sent")
    print(f"{'before the title (page, program, data)':40} {'':10}        {total_gzip:10d} as sent")
    return 0


if __name__ == "__main__":
    sys.exit(main())
