#!/usr/bin/env bash
# run.sh DATA_DIR WEB_BUILD: the browser stage of `make test`. Builds the browser version (incremental),
# installs playwright-core from the committed package-lock.json when missing, and plays the game in
# Debian's Chromium, headless: play_test.mjs (a game from the title into floor G, and Continue after a reload)
# and phone_test.mjs (offline play, the second visit, device pixels, sideways, hidden, two tabs, broken
# downloads and storage). Screenshots go to WEB_BUILD/test-screenshots/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/scripts/web/build-game.sh" "$1" "$2"
out=$(cd "$2" && pwd)

# npm ci only when the lock changed since the last install: it deletes and refetches node_modules.
lock_sum=$(sha256sum "$here/package-lock.json" | cut -c1-16)
if [ "$(cat "$here/node_modules/.velmora-lock" 2>/dev/null)" != "$lock_sum" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_sum" > "$here/node_modules/.velmora-lock"
fi
[ -x /usr/bin/chromium ] || { echo "web test: /usr/bin/chromium missing (apt package chromium)" >&2; exit 1; }
# One file at a time: each starts its own server and browser.
cd "$here"
VELMORA_WEB_SITE="$out/site" VELMORA_WEB_SHOTS="$out/test-screenshots" \
  node --test --test-concurrency=1 play_test.mjs phone_test.mjs
