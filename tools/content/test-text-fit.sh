#!/usr/bin/env bash
# The text-fit check's own test: each folder of text-fit-fixtures/ is a tiny content folder (a scene with the
# boxes, a table or two) and its expect.txt names the problem the check must report, or is empty for a folder
# whose texts all fit.
#
#   tools/content/test-text-fit.sh VELMORA_TEXT_FIT
set -uo pipefail

[[ $# -eq 1 && -x "$1" ]] || { echo "usage: test-text-fit.sh VELMORA_TEXT_FIT" >&2; exit 2; }
check=$1
fixtures="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/text-fit-fixtures"
failed=0
for dir in "$fixtures"/*/; do
  name=$(basename "$dir")
  expect=$(cat "$dir/expect.txt")
  output=$("$check" --content "$dir" 2>&1)
  status=$?
  if [[ -z "$expect" ]]; then
    [[ $status -eq 0 ]] || { echo "$name: should pass, exit $status:"; echo "$output"; failed=1; }
  elif [[ $status -ne 1 ]] || ! grep -qF -- "$expect" <<<"$output"; then
    echo "$name: should fail with \"$expect\", exit $status:"
    echo "$output"
    failed=1
  fi
done
[[ $failed -eq 0 ]] && echo "text-fit check: every fixture gave its expected result"
exit $failed
