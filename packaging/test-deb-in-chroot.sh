#!/usr/bin/env bash
# Installs the game's Debian package in a fresh Debian chroot that holds only a minimal system, lets apt fetch
# what the package depends on from the archive, and starts the installed game headless to its title view.
# It shows that the package names every library the program needs, that the installed program finds its data
# by itself, and that it starts without libcurl (only recommended, so not installed here).
#   packaging/test-deb-in-chroot.sh PACKAGE.deb OUT_DIR     (as root; OUT_DIR gets title.png and install.log)
#
# The minimal system is made once with debootstrap (about two minutes) and kept as a tarball outside the clone,
# in ${VELMORA_DEB_ROOT_CACHE:-~/.cache/velmora-deb-root}/<suite>-<key>.tar; the key hashes the suite, the
# mirror and the recipe below, so a change to any of them makes a new one. Every run unpacks a fresh copy, so
# nothing a run installs reaches the next. Downloaded packages and package lists are kept beside it, so a run
# with a warm cache downloads only what changed in the archive.
set -euo pipefail

package="${1:?usage: test-deb-in-chroot.sh PACKAGE.deb OUT_DIR}"
out="${2:?usage: test-deb-in-chroot.sh PACKAGE.deb OUT_DIR}"
[ -f "$package" ] || { echo "test-deb-in-chroot: no package at $package" >&2; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
  echo "test-deb-in-chroot: skipped: making and entering a chroot needs root (run as root, as CI does)"
  exit 0
fi
command -v debootstrap >/dev/null || { echo "test-deb-in-chroot: debootstrap is missing (scripts/install-deps.sh)" >&2; exit 1; }

suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
mirror="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
mirror="${mirror:-http://deb.debian.org/debian}"
recipe="debootstrap --variant=minbase $suite $mirror; sources from the host; v1"
key="$(printf '%s' "$recipe" | sha256sum | cut -c1-16)"
cache="${VELMORA_DEB_ROOT_CACHE:-$HOME/.cache/velmora-deb-root}"
base="$cache/$suite-$key.tar"
mkdir -p "$cache/apt-archives/partial" "$cache/apt-lists/partial" "$out"

# One run at a time makes the base or uses the package caches.
exec 9>"$cache/lock"
flock 9

if [ ! -f "$base" ]; then
  echo "test-deb-in-chroot: making the minimal $suite system once (cached in $cache)"
  scratch="$(mktemp -d /tmp/velmora-debootstrap.XXXXXX)"
  if ! debootstrap --variant=minbase "$suite" "$scratch/root" "$mirror" >"$out/debootstrap.log" 2>&1; then
    echo "test-deb-in-chroot: debootstrap failed; see $out/debootstrap.log" >&2
    rm -rf --one-file-system "$scratch"
    exit 1
  fi
  [ -f /etc/apt/sources.list.d/debian.sources ] && cp /etc/apt/sources.list.d/debian.sources "$scratch/root/etc/apt/sources.list.d/" &&
    rm -f "$scratch/root/etc/apt/sources.list"
  tar -C "$scratch/root" -cf "$base.new" . && mv "$base.new" "$base"
  rm -rf --one-file-system "$scratch"
fi

root="$(mktemp -d /tmp/velmora-deb-root.XXXXXX)"
mounts=()
cleanup() {
  local m
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true; done
  # Never delete through a mount that is still there.
  if grep -q " $root/" /proc/mounts; then
    echo "test-deb-in-chroot: $root still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
bind() {  # SOURCE TARGET_IN_ROOT
  mkdir -p "$root$2"
  mount --bind "$1" "$root$2"
  mounts+=("$root$2")
}
tar -C "$root" -xf "$base"
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
bind "$cache/apt-archives" /var/cache/apt/archives
bind "$cache/apt-lists" /var/lib/apt/lists
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$package" "$root/tmp/velmora.deb"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "test-deb-in-chroot: installing $(basename "$package") and what it depends on"
if ! in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/velmora.deb' \
    >"$out/install.log" 2>&1; then
  tail -20 "$out/install.log" >&2
  echo "test-deb-in-chroot: the package did not install; see $out/install.log" >&2
  exit 1
fi

failed=0
fail() { echo "test-deb-in-chroot: $*" >&2; failed=1; }

version="$(in_root velmora --version 2>&1)" || fail "velmora --version failed: $version"
case "$version" in "velmora "[0-9]*) ;; *) fail "velmora --version printed: $version" ;; esac
for file in /usr/share/applications /usr/share/metainfo /usr/share/icons/hicolor/256x256/apps /usr/share/man/man6/velmora.6; do
  in_root test -e "$file" || fail "not installed: $file"
done
if in_root dpkg-query -W -f='${Status}' libcurl4 2>/dev/null | grep -q "install ok installed"; then
  echo "test-deb-in-chroot: note: libcurl4 came in with another package, so the start without it is not shown here"
fi

# The installed game, no --data: its title view after the loading screen, in English.
if ! in_root env SDL_AUDIODRIVER=dummy velmora --headless --seconds 3 --lang en --verbose \
    --screenshot /tmp/title.png >"$out/run.log" 2>&1; then
  cat "$out/run.log" >&2
  fail "the installed game did not run to its title view"
fi
grep -q "Data directory: /usr/share/velmora" "$out/run.log" || fail "the installed game did not read /usr/share/velmora"
grep -q "No sound" "$out/run.log" && fail "the installed game could not open SDL_mixer for its sound device"
if grep -q "^\[error\]" "$out/run.log"; then grep "^\[error\]" "$out/run.log" >&2; fail "the installed game logged errors"; fi
if [ -f "$root/tmp/title.png" ]; then
  cp "$root/tmp/title.png" "$out/title.png"
  python3 - "$out/title.png" <<'PY' || fail "the title screenshot is not a 750 x 1334 PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(32)
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "not a PNG"
assert struct.unpack(">II", data[16:24]) == (750, 1334), struct.unpack(">II", data[16:24])
PY
else
  fail "no title screenshot was written"
fi

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "test-deb-in-chroot: the package installs on a fresh $suite and the game starts to its title view ($out/title.png)"
