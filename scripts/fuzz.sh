#!/usr/bin/env bash
# Builds the libFuzzer targets, runs each one for SECONDS (default 60), then replays every kept
# regression input once. Exits non-zero when any target finds a crash, leak, hang or an allocation
# over the limits; the input that did it is left in BUILD/fuzz-artifacts/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]
# Environment: FUZZ_JOBS (parallel builds, default 2), FUZZ_TARGETS (space-separated subset).
set -u

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${2:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-2}"
targets="${FUZZ_TARGETS:-fuzz_base64 fuzz_save_file fuzz_nrbf_dictionary fuzz_preference_arrays fuzz_preference_file fuzz_tables fuzz_template fuzz_bundle_manifest fuzz_asset_bundle}"

# Bounds that make an unbounded allocation or a runaway input a finding rather than a slow run.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 -max_len=65536)

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CXX="${CXX:-clang++-14}" CC="${CC:-clang-14}" cmake -S "$root" -B "$build" -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON \
    -DVELMORA_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
fi
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets || exit 1

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()

for target in $targets; do
  work="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$work" "$artifacts"
  echo "== $target: ${seconds}s"
  # New inputs go to the working corpus; the committed seeds stay as they are.
  if ! "$build/fuzz/$target" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$target" >"$build/fuzz-$target.log" 2>&1; then
    echo "!! $target failed; see $build/fuzz-$target.log and $artifacts/"
    tail -n 40 "$build/fuzz-$target.log"
    failed+=("$target")
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+ *DONE" "$build/fuzz-$target.log" | tail -n 2
  fi
done

for target in $targets; do
  dir="$root/fuzz/regressions/$target"
  [[ -d "$dir" ]] || continue
  inputs=("$dir"/*)
  [[ -e "${inputs[0]}" ]] || continue
  echo "== $target: ${#inputs[@]} regression input(s)"
  if ! "$build/fuzz/$target" "${limits[@]}" "${inputs[@]}" >"$build/fuzz-$target-regressions.log" 2>&1; then
    echo "!! $target: a regression input fails again; see $build/fuzz-$target-regressions.log"
    tail -n 40 "$build/fuzz-$target-regressions.log"
    failed+=("$target (regressions)")
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no findings"
