#!/usr/bin/env bash
# Builds the read-only data directory of the game from content/: the eight bundles with their manifests,
# the built-in resources and settings.json.
#
#   tools/content/build-data.sh BUNDLE_BUILDER OUT_DIR
#
# Pictures are rasterised from content/art, sounds synthesised from content/audio, tables and templates copied.
# The work folder OUT_DIR.work keeps the rasterised and synthesised files between runs.
set -euo pipefail

fail() { echo "build-data: $*" >&2; exit 1; }
[[ $# -eq 2 ]] || fail "usage: build-data.sh BUNDLE_BUILDER OUT_DIR"
builder=$1
out=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
content="$root/content"
work="$out.work"
[[ -x "$builder" ]] || fail "bundle builder not found: $builder"

rm -rf "$work/stage" "$out.new"
mkdir -p "$work/stage" "$out.new/Android" "$out.new/resources/Sprites" "$out.new/resources/Text" \
         "$out.new/resources/Audio/SE" "$out.new/resources/Audio/BGM" "$out.new/resources/Scenes"

# Pictures: the built-in sprites go to resources/Sprites, everything else into the sprite bundle.
"$root/tools/art/rasterise.sh" --prune "$work/art" >/dev/null
"$root/tools/art/rasterise.sh" --prune "$work/builtin" builtin >/dev/null
cp "$work/builtin/"*.png "$out.new/resources/Sprites/"

# Sounds: effects are built-in resources "Audio/SE/<key>", music goes into the music bundle.
mkdir -p "$work/audio" "$work/stage/bgm"
python3 "$root/tools/audio/synthesise.py" "$work/audio" >/dev/null || fail "could not synthesise the sounds"
python3 "$root/tools/audio/synthesise.py" --check "$work/audio" >/dev/null || fail "a synthesised sound failed its check"
cp "$work/audio"/se_*.ogg "$out.new/resources/Audio/SE/"
cp "$work/audio"/brimvale9_bgm_*.ogg "$work/stage/bgm/"

# Tables: "messages" has a bundle of its own; the tutorial is a built-in resource.
mkdir -p "$work/stage/text" "$work/stage/message"
for t in hints items objects rooms spares stories gimmicks; do
  cp "$content/tables/$t.tsv" "$work/stage/text/"
done
cp "$content/tables/messages.tsv" "$work/stage/message/"
cp "$content/tables/tutorial.tsv" "$out.new/resources/Text/tutorial.tsv"

# Templates: rooms, close-ups, items and puzzles each have their bundle; scenes are built-in resources.
for kind in rooms spares items gimmicks; do
  mkdir -p "$work/stage/$kind"
  if compgen -G "$content/$kind/*.json" >/dev/null; then cp "$content/$kind/"*.json "$work/stage/$kind/"; fi
done
if compgen -G "$content/scenes/*.json" >/dev/null; then cp "$content/scenes/"*.json "$out.new/resources/Scenes/"; fi
if [[ -f "$content/settings.json" ]]; then cp "$content/settings.json" "$out.new/settings.json"; fi

pack() {  # pack BUNDLE_NAME SOURCE_DIR...
  "$builder" --out "$out.new/Android/$1" "${@:2}" >/dev/null || fail "could not build the bundle $1"
}
pack ab_brimvale9_text "$work/stage/text"
pack ab_brimvale9_message "$work/stage/message"
pack ab_brimvale9_sprite "$work/art"
pack ab_brimvale9_room "$work/stage/rooms"
pack ab_brimvale9_spare "$work/stage/spares"
pack ab_brimvale9_item "$work/stage/items"
pack ab_brimvale9_gimmick "$work/stage/gimmicks"
pack ab_brimvale9_bgm "$work/stage/bgm"

# Replace the old data directory only once the new one is complete.
rm -rf "$out.old"
[[ -d "$out" ]] && mv "$out" "$out.old"
mv "$out.new" "$out"
rm -rf "$out.old"
echo "build-data: $(ls "$out/Android" | grep -vc manifest) bundles written to $out"
