#!/usr/bin/env bash
# fetch-sources.sh versions|unpack APT_DIR OUT_DIR
# "versions" writes OUT_DIR/versions.txt (one "package version" a line) from the current source lists;
# "unpack" also fetches Debian's source packages of the browser build's libraries through a private apt configuration
# (its own sources.list, lists and cache under APT_DIR; the system's apt sources are never touched), unpacks
# each with Debian's patches applied into OUT_DIR/<package>, and writes OUT_DIR/versions.txt.
#
# "-t bookworm": the mirror carries no source pool for bookworm-security, so zlib and libpng1.6 come one
# security update behind the installed binaries (README, "The browser build").
set -euo pipefail
source "$(dirname "$0")/packages.sh"

mode=$1
apt_dir=$2
out_dir=$3
mirror=${VELMORA_WEB_MIRROR:-http://deb.debian.org/debian}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out_dir"
echo "deb-src [signed-by=$keyring] $mirror bookworm main" > "$apt_dir/sources.list"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Get::List-Cleanup=0"
  -o "APT::Sandbox::User=root"  # the private folders belong to the caller, not to _apt
)

# "versions" refreshes the lists; "unpack" follows it at once and uses them as they are.
if [ "$mode" = versions ] && ! apt-get "${apt_opts[@]}" update -qq; then
  if ls "$apt_dir/lists/"*Sources* > /dev/null 2>&1; then
    echo "fetch-sources: apt-get update failed; using the source lists fetched before"
  else
    echo "fetch-sources: apt-get update failed and there are no source lists from before" >&2
    exit 1
  fi
fi

: > "$out_dir/versions.txt.new"
for package in "${WEB_SOURCE_PACKAGES[@]}"; do
  version=$(apt-cache "${apt_opts[@]}" showsrc -t bookworm --only-source "$package" 2> /dev/null \
            | awk '/^Version:/ { print $2; exit }')
  if [ -z "$version" ]; then
    echo "fetch-sources: no source package $package in bookworm" >&2
    exit 1
  fi
  echo "$package $version" >> "$out_dir/versions.txt.new"
done

# The versions alone decide whether a built prefix can be reused.
if [ "$mode" = versions ]; then
  mv "$out_dir/versions.txt.new" "$out_dir/versions.txt"
  exit 0
fi

download="$out_dir/download"
mkdir -p "$download"
(cd "$download" && apt-get "${apt_opts[@]}" source -qq -t bookworm --download-only "${WEB_SOURCE_PACKAGES[@]}")
while read -r package version; do
  plain=${version#*:}  # the epoch is not part of file names
  dsc="$download/${package}_${plain}.dsc"
  if [ ! -f "$dsc" ]; then
    echo "fetch-sources: $dsc missing after the download" >&2
    exit 1
  fi
  rm -rf "${out_dir:?}/$package"
  dpkg-source -x --no-check "$dsc" "$out_dir/$package" > /dev/null
done < "$out_dir/versions.txt.new"
mv "$out_dir/versions.txt.new" "$out_dir/versions.txt"
echo "fetch-sources: $(wc -l < "$out_dir/versions.txt") source packages in $out_dir"
