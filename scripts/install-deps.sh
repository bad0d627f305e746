#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing when all are present.
# Uses sudo when not run as root. Safe to run again.
set -eu

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libzip-dev libcurl4-openssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipaexfont-gothic
  librsvg2-bin sox libsox-fmt-all pngquant zip
  xvfb xauth openbox xdotool  # the window tests: a virtual display, a window manager, key presses
  mono-runtime mono-mcs
  clang-14 libclang-rt-14-dev
  python3
  graphviz  # the solver's puzzle dependency chart (tools/solver/)
  emscripten ninja-build dpkg-dev chromium fonttools  # the browser build and its test (scripts/web/, tests/web/)
  desktop-file-utils appstream debootstrap file  # checking the desktop entry and metainfo; the package (CPack finds its libraries with file); its chroot test
)
# npm installs the browser test's playwright-core. Some Node builds (nodesource) carry npm themselves and
# conflict with Debian's npm package, so it is added only when there is no npm at all.
if ! command -v npm > /dev/null 2>&1; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
