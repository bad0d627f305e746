#!/usr/bin/env bash
# build-deps.sh [CACHE_ROOT]  (default ~/.cache/velmora-web)
# Builds the browser build's libraries as static wasm into one prefix, from Debian's source packages with
# Debian's Emscripten, and prints the prefix on the last line of standard output. The prefix lives outside
# the clone, at CACHE_ROOT/<key>/prefix; the key hashes the source package versions, the Emscripten version
# and this script, so a prefix is reused until one of them changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=/usr/share/nodejs  # emcc's tools need node-acorn from Debian's node module folder

cache_root=${1:-${VELMORA_WEB_CACHE:-$HOME/.cache/velmora-web}}
jobs=${JOBS:-$(nproc)}
mkdir -p "$cache_root"
log() { echo "web deps: $*" >&2; }

"$here/fetch-sources.sh" versions "$cache_root/apt" "$cache_root/versions" >&2
emcc_version=$(emcc --version | head -1)
key=$( { cat "$cache_root/versions/versions.txt"; echo "$emcc_version"; cat "$0" "$here/packages.sh"; } \
       | sha256sum | cut -c1-16)
work="$cache_root/$key"
prefix="$work/prefix"
if [ -f "$prefix/.complete" ]; then
  log "reusing $prefix"
  echo "$prefix"
  exit 0
fi

log "building into $prefix (key $key)"
rm -rf "$work"
mkdir -p "$work/build" "$prefix/include"
"$here/fetch-sources.sh" unpack "$cache_root/apt" "$work/src" >&2
src="$work/src"

# Optimised for size, as the game itself: every byte of the libraries is downloaded before the title.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
        "-DCMAKE_C_FLAGS_RELEASE=-Oz -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG")

# cmake_lib NAME SOURCE_DIR CMAKE_ARGS...: configure, build and install one CMake library, quietly.
cmake_lib() {
  local name=$1 dir=$2; shift 2
  local b="$work/build/$name" start=$SECONDS
  { emcmake cmake -S "$dir" -B "$b" "${common[@]}" "$@" && cmake --build "$b" -j "$jobs" &&
    cmake --install "$b"; } > "$work/build/$name.log" 2>&1 ||
    { log "$name failed; see $work/build/$name.log"; tail -20 "$work/build/$name.log" >&2; return 1; }
  log "$name: $((SECONDS - start)) s"
}

# CMake's check_type_size cannot read sizes out of emcc's .js output; wasm32's sizes are known.
type_sizes=()
for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
  type_sizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
done

# libzip's own size checks, the same way (no __intN types in wasm32; off_t is 64-bit, size_t 32-bit).
zip_sizes=(-DHAVE___INT8_LIBZIP=FALSE -DHAVE___INT16_LIBZIP=FALSE -DHAVE___INT32_LIBZIP=FALSE
           -DHAVE___INT64_LIBZIP=FALSE)
for t in INT8_T:1 UINT8_T:1 INT16_T:2 UINT16_T:2 INT32_T:4 UINT32_T:4 INT64_T:8 UINT64_T:8 SHORT:2 INT:4 LONG:4 \
         LONG_LONG:8; do
  zip_sizes+=("-DHAVE_${t%%:*}_LIBZIP=TRUE" "-D${t%%:*}_LIBZIP=${t##*:}")
done
zip_sizes+=(-DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4)

zlib() {
  # Debian's dfsg tarball drops win32/zlib1.rc, which its CMakeLists needs: use the configure script.
  local start=$SECONDS
  (cd "$src/zlib" && CFLAGS=-Oz emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
   emmake make install) > "$work/build/zlib.log" 2>&1 || { log "zlib failed"; tail -20 "$work/build/zlib.log" >&2; return 1; }
  log "zlib: $((SECONDS - start)) s"
}

images_and_fonts() {
  zlib
  cmake_lib libpng "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
  cmake_lib freetype "$src/freetype" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON
  # Bundles are zip archives; no encryption, no bzip2/xz/zstd members in ours.
  cmake_lib libzip "$src/libzip" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF "${zip_sizes[@]}"
}

sound() {
  cmake_lib libogg "$src/libogg" -DINSTALL_DOCS=OFF "${type_sizes[@]}"
  cmake_lib libvorbis "$src/libvorbis"
}

sdl2() {
  # The committed configure results save SDL2's ~160 serial check links (minutes); they hold for one
  # SDL2 and Emscripten version pair (scripts/web/sdl2-configure-cache.cmake says which).
  local cache=()
  if [ -f "$here/sdl2-configure-cache.cmake" ] &&
     grep -qxF "# for: $(grep '^libsdl2 ' "$src/versions.txt") / $emcc_version" "$here/sdl2-configure-cache.cmake"; then
    cache=(-C "$here/sdl2-configure-cache.cmake")
  else
    log "SDL2: no configure results for these versions; the full configure takes minutes" \
        "(scripts/web/make-sdl2-cache.sh writes them)"
  fi
  cmake_lib SDL2 "$src/libsdl2" "${cache[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# wait_all PID...: waits for every job and fails when any of them failed.
wait_all() {
  local failed=0
  for job in "$@"; do wait "$job" || failed=1; done
  if [ $failed -ne 0 ]; then log "a library failed to build (above); the prefix is left unfinished"; exit 1; fi
}

start=$SECONDS
images_and_fonts & a=$!
sound & b=$!
sdl2 & c=$!
wait_all $a $b $c

cmake_lib SDL2_image "$src/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_JPG=OFF &
a=$!
cmake_lib SDL2_ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF & b=$!
cmake_lib SDL2_mixer "$src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
  -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF & c=$!
wait_all $a $b $c

# nlohmann-json is header-only: the installed Debian headers serve the browser build as they are.
cp -r /usr/include/nlohmann "$prefix/include/"
cp "$src/versions.txt" "$prefix/versions.txt"
rm -rf "$work/build" "$src"  # keep only the prefix
touch "$prefix/.complete"
log "all libraries built in $((SECONDS - start)) s"
echo "$prefix"
