#!/usr/bin/env bash
# make-sdl2-cache.sh SDL2_SOURCE_DIR
# Runs SDL2's full configure for the browser once and writes its check results to
# scripts/web/sdl2-configure-cache.cmake, which build-deps.sh passes to `cmake -C` to skip the checks.
# Run it again whenever the SDL2 source package or Emscripten changes (build-deps.sh says when).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=/usr/share/nodejs
source_dir=$1
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
emcmake cmake -G Ninja -S "$source_dir" -B "$scratch" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF > "$scratch.log" 2>&1 || { tail -20 "$scratch.log" >&2; exit 1; }
out="$here/sdl2-configure-cache.cmake"
{
  echo "# SDL2's configure check results for the browser build, written by make-sdl2-cache.sh."
  echo "# for: libsdl2 $version / $(emcc --version | head -1)"
  # Only the check results: internal NAME:INTERNAL=value lines, without CMake's own and find_package's.
  grep -E '^[A-Za-z][A-Za-z0-9_]*:INTERNAL=' "$scratch/CMakeCache.txt" \
    | grep -vE '^(CMAKE_|_|FIND_PACKAGE)' \
    | sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
} > "$out"
rm -f "$scratch.log"
echo "make-sdl2-cache: $(grep -c '^set(' "$out") results written to $out"
