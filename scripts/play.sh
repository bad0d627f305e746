#!/usr/bin/env bash
# Starts the game from a build tree.
set -u
build=${1:-build}
exe="$build/app/velmora"
if [ ! -x "$exe" ]; then
  echo "play: the game executable is not built yet ($exe); the window front end is still to come." >&2
  exit 1
fi
exec "$exe" --data "$build/data"
