#!/usr/bin/env bash
# Turns the SVG pictures of content/art into palette PNGs named by file stem.
#
#   tools/art/rasterise.sh [--art DIR] [--prune] OUT_DIR [FOLDER...]
#
# --prune deletes the PNGs in OUT_DIR that no source of this run produces (pictures renamed or removed since
# an earlier run into the same folder), so they cannot end up in a bundle.
# FOLDER limits the run to sub-folders of the art folder (for example "builtin" for the pictures the program
# loads from its own resources, "Sprites/..."); without one, every folder except builtin/ is drawn.
# Each picture keeps the pixel size written in its <svg width height>. A picture that names
# "art:keep-colours" in a comment is written as full colour (soft gradients that banding would spoil).
# Output is deterministic: the same sources and tools give the same bytes.
# Exit status: 0 when every picture was written; 1 with a message naming the file otherwise.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
art="$here/../../content/art"

fail() { echo "rasterise: $*" >&2; exit 1; }

prune=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --art) [[ $# -ge 2 ]] || fail "--art needs a folder"; art="$2"; shift 2 ;;
    --prune) prune=1; shift ;;
    *) break ;;
  esac
done
[[ $# -ge 1 ]] || fail "usage: rasterise.sh [--art DIR] [--prune] OUT_DIR [FOLDER...]"
out="$1"; shift
[[ -d "$art" ]] || fail "art folder not found: $art"
for tool in rsvg-convert pngquant python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# Which sources: the named folders, or all but builtin/.
sources=()
if [[ $# -gt 0 ]]; then
  for folder in "$@"; do
    [[ "$folder" != *..* ]] || fail "folder must stay inside the art folder: $folder"
    [[ -d "$art/$folder" ]] || fail "no such art folder: $folder"
    while IFS= read -r -d '' f; do sources+=("$f"); done \
      < <(find "$art/$folder" -name '*.svg' -type f -print0 | LC_ALL=C sort -z)
  done
else
  while IFS= read -r -d '' f; do sources+=("$f"); done \
    < <(find "$art" -path "$art/builtin" -prune -o -name '*.svg' -type f -print0 | LC_ALL=C sort -z)
fi
[[ ${#sources[@]} -gt 0 ]] || fail "no SVG files found under $art $*"

# Asset names are file stems, so two files with one stem would overwrite each other.
dupes="$(for f in "${sources[@]}"; do basename "$f" .svg; done | LC_ALL=C sort | uniq -d)"
[[ -z "$dupes" ]] || fail "two pictures share the name(s): $dupes"

# One parse check over every file first (rsvg-convert accepts some broken files and draws nothing);
# it names every broken file at once.
python3 - "${sources[@]}" <<'PY' || fail "broken SVG (see above); nothing was drawn"
import sys, xml.etree.ElementTree as E
bad = 0
for path in sys.argv[1:]:
    try:
        E.parse(path)
    except (E.ParseError, OSError) as err:
        print(f"rasterise: broken SVG {path}: {err}", file=sys.stderr)
        bad += 1
sys.exit(1 if bad else 0)
PY

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

draw_one() {
  local src="$1" out_dir="$2" tmp_dir="$3"
  local stem; stem="$(basename "$src" .svg)"
  local raw="$tmp_dir/$stem.raw.png"
  rm -f "$out_dir/$stem.png"   # a picture that fails now must not leave last run's copy behind
  if ! grep -q '<svg[^>]*width="[0-9]' "$src"; then
    echo "rasterise: $src has no pixel width/height on <svg>" >&2; return 1
  fi
  if grep -q '<image' "$src"; then
    echo "rasterise: $src embeds a bitmap; draw it with shapes instead" >&2; return 1
  fi
  if ! rsvg-convert --format=png --output="$raw" "$src" 2>"$tmp_dir/$stem.err"; then
    echo "rasterise: cannot draw $src:" >&2; head -n 5 "$tmp_dir/$stem.err" >&2; return 1
  fi
  if grep -q 'art:keep-colours' "$src"; then
    mv "$raw" "$out_dir/$stem.png"; return 0
  fi
  # 256 colours with dithering off keeps flat areas flat; speed 1 is the reproducible full search.
  local status=0
  pngquant --speed 1 --nofs --strip --force --output "$out_dir/$stem.png" 256 -- "$raw" || status=$?
  if [[ $status -ne 0 ]]; then
    # 98/99: quantising would not save or would not reach the quality; keep the full-colour picture.
    if [[ $status -eq 98 || $status -eq 99 ]]; then mv "$raw" "$out_dir/$stem.png"; return 0; fi
    rm -f "$out_dir/$stem.png"
    echo "rasterise: pngquant failed ($status) on $src" >&2; return 1
  fi
}
export -f draw_one

jobs="${ART_JOBS:-$(nproc 2>/dev/null || echo 2)}"
status=0
printf '%s\0' "${sources[@]}" \
  | xargs -0 -n 1 -P "$jobs" bash -c 'draw_one "$3" "$1" "$2"' _ "$out" "$work" || status=$?
[[ $status -eq 0 ]] || fail "some pictures failed (see above)"
if [[ $prune -eq 1 ]]; then
  declare -A wanted=()
  for f in "${sources[@]}"; do wanted["$(basename "$f" .svg)"]=1; done
  for png in "$out"/*.png; do
    [[ -e "$png" ]] || continue
    [[ -n "${wanted[$(basename "$png" .png)]:-}" ]] || { rm -f "$png"; echo "rasterise: removed stale $(basename "$png")"; }
  done
fi
echo "rasterise: ${#sources[@]} pictures written to $out"
