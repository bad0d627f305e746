#!/usr/bin/env bash
# Starts the game from a build tree.
set -u
build=${1:-build}
exe="$build/app/velmora"
if [ ! -x "$exe" ]; then
  echo "play: $exe is not built; run make play (or make build) from the top of the checkout." >&2
  exit 1
fi
exec "$exe" --data "$build/data"
