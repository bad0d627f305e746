#!/usr/bin/env bash
# build-game.sh DATA_DIR WEB_BUILD
# Builds the browser version into WEB_BUILD/site: the libraries (build-deps.sh, cached outside the clone), the
# data folder DATA_DIR of the desktop build with the font cut down to the game's characters, the program itself
# with emcmake into WEB_BUILD/program, and the site the browser is served from (assemble_site.py: the page,
# the service worker, the manifests, the icons, the program files named by content, gzip beside them). Each
# step but the last is skipped when nothing it depends on changed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export NODE_PATH=/usr/share/nodejs
data_in=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
jobs=${JOBS:-$(nproc)}
font=${VELMORA_WEB_FONT:-/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf}

for bundle in ab_brimvale9_text ab_brimvale9_message ab_brimvale9_room ab_brimvale9_item ab_brimvale9_spare \
              ab_brimvale9_gimmick ab_brimvale9_sprite ab_brimvale9_bgm; do
  if [ ! -f "$data_in/Android/$bundle" ]; then
    echo "web: $data_in has no bundle $bundle; build the game data first (make build)" >&2
    exit 1
  fi
done
[ -f "$font" ] || { echo "web: no font $font (apt package fonts-ipaexfont-gothic)" >&2; exit 1; }

prefix=$("$here/build-deps.sh" | tail -1)

# The data to pack: the desktop data folder plus fonts/ipaexg.ttf, the subset. Staged again only when the
# data, the font, the texts the subset is cut from or the subset script changed.
staged="$out/data"
stamp="$out/data.stamp"
fingerprint=$( { (cd "$data_in" && find . -type f -printf '%P %s %T@\n' | sort);
                 stat -c '%s %Y' "$font"; cat "$here/subset_font.py";
                 (cd "$root" && find content src app backends -type f \( -name '*.tsv' -o -name '*.txt' -o -name '*.json' \
                   -o -name '*.cpp' -o -name '*.h' \) -printf '%P %s %T@\n' | sort); } | sha256sum | cut -c1-32)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$fingerprint" ]; then
  rm -rf "$staged"
  cp -a "$data_in" "$staged"
  rm -f "$staged"/*.stamp
  /usr/bin/python3 "$here/subset_font.py" "$font" "$staged/fonts/ipaexg.ttf" "$root"
  echo "$fingerprint" > "$stamp"
  echo "web: data staged ($(du -sb "$staged" | cut -f1) bytes)"
fi

# A new library prefix means fresh find_package results: the cache would keep the old prefix's paths.
if [ "$(cat "$out/prefix.txt" 2>/dev/null)" != "$prefix" ]; then rm -rf "$out/cmake"; fi
echo "$prefix" > "$out/prefix.txt"
emcmake cmake -S "$root/web" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_WEB_PREFIX="$prefix" -DVELMORA_WEB_DATA="$staged" -DVELMORA_WEB_DATA_STAMP="$stamp" \
  -DVELMORA_WEB_OUT="$out/program" > "$out/configure.log" 2>&1 || { tail -30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out/cmake" -j "$jobs"

# The served site, and what each of its files weighs as sent with gzip.
/usr/bin/python3 "$here/assemble_site.py" "$out/program" "$out/site" | tee "$out/sizes.txt"
echo "web: built $out/site"
