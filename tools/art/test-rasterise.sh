#!/usr/bin/env bash
# Checks the rasteriser on small made-up art folders: good pictures come out as palette PNGs named by stem,
# the same bytes twice; each kind of bad input stops it with a message naming the file.
#
#   tools/art/test-rasterise.sh      # prints "N passed, N failed"; exit 1 on any failure
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tool="$here/rasterise.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
passed=0
failed=0

GOOD='<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10"><rect width="20" height="10" fill="#c9a24a"/></svg>'

check() {  # check NAME CONDITION-RESULT
  if [[ "$2" == ok ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1: $2"; fi
}

# Bad input: case name | file to add beside one good picture | text the message must contain
cases=(
  "broken XML|rooms/bad.svg|<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect|broken SVG"
  "no pixel size|rooms/nosize.svg|<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>|no pixel width/height"
  "embedded bitmap|rooms/bitmap.svg|<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><image href=\"x.png\" width=\"10\" height=\"10\"/></svg>|embeds a bitmap"
  "two files, one name|items/good.svg|$GOOD|share the name"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file text expect <<<"$entry"
  art="$tmp/case-${name// /_}"
  mkdir -p "$art/rooms" "$art/items"
  printf '%s' "$GOOD" >"$art/rooms/good.svg"
  printf '%s' "$text" >"$art/$file"
  out="$tmp/out-${name// /_}"
  mkdir -p "$out" && printf 'stale' >"$out/bad.png"
  msg="$("$tool" --art "$art" "$out" 2>&1)"; status=$?
  if [[ $status -eq 0 ]]; then check "$name" "exit 0 on bad input"
  elif [[ "$msg" != *"$expect"* ]]; then check "$name" "message lacks '$expect': $msg"
  elif [[ "$name" == "broken XML" && -e "$out/bad.png" && "$(cat "$out/bad.png")" != stale ]]; then
    check "$name" "drew the broken picture"
  else check "$name" ok; fi
done

# Good input: named by stem, palette PNG of the declared size, builtin/ left out unless asked for, same bytes twice.
art="$tmp/good"
mkdir -p "$art/rooms" "$art/builtin"
printf '%s' "$GOOD" >"$art/rooms/brimvale9_room.svg"
printf '%s' "$GOOD" >"$art/builtin/bt_x.svg"
"$tool" --art "$art" "$tmp/o1" >/dev/null 2>&1 && "$tool" --art "$art" "$tmp/o2" >/dev/null 2>&1
png="$tmp/o1/brimvale9_room.png"
if [[ ! -s "$png" ]]; then check "named by stem" "no $png"; else check "named by stem" ok; fi
if [[ -e "$tmp/o1/bt_x.png" ]]; then check "builtin kept apart" "builtin picture went into the bundle folder"
else check "builtin kept apart" ok; fi
header="$(od -An -tx1 -j16 -N10 "$png" 2>/dev/null | tr -d ' \n')"
# width 20, height 10, bit depth (any), colour type 3 = palette
if [[ "$header" == 000000140000000a??03 ]]; then check "palette PNG of the declared size" ok
else check "palette PNG of the declared size" "IHDR $header"; fi
if cmp -s "$png" "$tmp/o2/brimvale9_room.png"; then check "deterministic" ok; else check "deterministic" "bytes differ"; fi
"$tool" --art "$art" "$tmp/o3" builtin >/dev/null 2>&1
if [[ -s "$tmp/o3/bt_x.png" && ! -e "$tmp/o3/brimvale9_room.png" ]]; then check "folder selection" ok
else check "folder selection" "builtin run wrote the wrong files"; fi

# --prune removes a picture left from an earlier run and keeps the current ones.
printf 'old' >"$tmp/o1/brimvale9_gone.png"
"$tool" --art "$art" --prune "$tmp/o1" >/dev/null 2>&1
if [[ ! -e "$tmp/o1/brimvale9_gone.png" && -s "$tmp/o1/brimvale9_room.png" ]]; then check "prune" ok
else check "prune" "stale picture kept or current one lost"; fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
