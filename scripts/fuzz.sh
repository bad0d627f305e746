#!/usr/bin/env bash
# Builds the libFuzzer targets, runs each one for SECONDS (default 60), then replays every kept
# regression input once. Exits non-zero when any target finds a crash, leak, hang, a broken round trip
# or an allocation over the limits; the input that did it is left in BUILD/fuzz-artifacts/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]
#
# Every target starts from its committed seeds (fuzz/corpus/<target>/) and from seeds made of the shared
# fixtures (real outputs of outside programs), and writes what it finds to BUILD/fuzz-corpus/<target>/.
#
# Environment:
#   FUZZ_JOBS      parallel compile jobs (default 2)
#   FUZZ_PARALLEL  targets fuzzed at the same time, one core each (default 1)
#   FUZZ_TARGETS   space-separated subset of the targets
#   FUZZ_FRESH=1   forget the working corpus of earlier runs and fix the random seed (FUZZ_SEED, default 1),
#                  so that the run depends on the committed inputs only: the short stage of `make test`
#   FUZZ_SEED      libFuzzer's random seed (default: a new one each run, or 1 with FUZZ_FRESH=1)
#   FUZZ_FIXTURES  the shared fixtures folder (default: ../shared/fixtures beside the checkout)
set -u

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${2:-$root/build-fuzz}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
jobs="${FUZZ_JOBS:-2}"
parallel="${FUZZ_PARALLEL:-1}"
fresh="${FUZZ_FRESH:-0}"
fixtures="${FUZZ_FIXTURES:-$root/../shared/fixtures}"
targets="${FUZZ_TARGETS:-fuzz_base64 fuzz_save_file fuzz_nrbf_dictionary fuzz_preference_arrays fuzz_preference_file fuzz_tables fuzz_template fuzz_bundle_manifest fuzz_asset_bundle}"

# Bounds that make an unbounded allocation or a runaway input a finding rather than a slow run.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 -max_len=65536)
seed_flag=()
if [[ -n "${FUZZ_SEED:-}" ]]; then
  seed_flag=(-seed="$FUZZ_SEED")
elif [[ "$fresh" == 1 ]]; then
  seed_flag=(-seed=1)
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CXX="${CXX:-clang++-14}" CC="${CC:-clang-14}" cmake -S "$root" -B "$build" -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON \
    -DVELMORA_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
fi
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target $targets >"$build/fuzz-build.log" 2>&1 || {
  tail -n 40 "$build/fuzz-build.log"
  exit 1
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Seeds from the shared fixtures: Base64 texts feed the Base64 and save-file decoders as they are, and
# their decoded bytes (dictionary messages) feed the dictionary reader under both table kinds.
make_fixture_seeds() {
  local seeds="$build/fuzz-seeds"
  rm -rf "$seeds"
  for target in $targets; do mkdir -p "$seeds/$target"; done
  if [[ ! -d "$fixtures" ]]; then
    echo "(no shared fixtures at $fixtures: the committed seeds only)"
    return
  fi
  local file stem decoded
  while IFS= read -r -d '' file; do
    stem="$(basename "$(dirname "$file")")_$(basename "${file%.*}")"
    case "$file" in
      *.b64)
        for target in fuzz_base64 fuzz_save_file; do
          [[ -d "$seeds/$target" ]] && cp "$file" "$seeds/$target/$stem"
        done
        decoded="$seeds/fuzz_nrbf_dictionary"
        if [[ -d "$decoded" ]] && base64 -d "$file" >"$decoded/$stem" 2>/dev/null; then
          { printf '\001'; cat "$decoded/$stem"; } >"$decoded/${stem}_as_flags"
          { printf '\000'; cat "$decoded/$stem"; } >"$decoded/${stem}_as_numbers"
        fi
        rm -f "$decoded/$stem"
        ;;
    esac
  done < <(find "$fixtures" -type f -print0 | sort -z)
}

# Fuzzes one target; its log is BUILD/fuzz-TARGET.log and its result (0 or the exit status) BUILD/fuzz-TARGET.rc.
fuzz_target() {
  local target="$1"
  local work="$build/fuzz-corpus/$target"
  local artifacts="$build/fuzz-artifacts/$target"
  [[ "$fresh" == 1 ]] && rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  # New inputs go to the working corpus; the committed seeds stay as they are.
  "$build/fuzz/$target" "${limits[@]}" "${seed_flag[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$target" "$build/fuzz-seeds/$target" \
    >"$build/fuzz-$target.log" 2>&1
  echo $? >"$build/fuzz-$target.rc"
}

report_target() {
  local target="$1"
  local log="$build/fuzz-$target.log"
  if [[ "$(cat "$build/fuzz-$target.rc" 2>/dev/null)" != 0 ]]; then
    echo "!! $target failed; see $log"
    tail -n 40 "$log"
    local input
    for input in "$build/fuzz-artifacts/$target"/*; do
      [[ -e "$input" ]] && echo "!! kept input: $input (replay: $build/fuzz/$target $input)"
    done
    failed+=("$target")
  else
    local done_line
    done_line="$(grep -aE '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
    echo "== $target: $(grep -aE '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in ${seconds}s," \
      "coverage $(grep -oE 'cov: [0-9]+' <<<"$done_line" | awk '{print $2}')," \
      "$(grep -oE 'corp: [0-9]+' <<<"$done_line" | awk '{print $2}') inputs in the corpus"
  fi
}

failed=()
make_fixture_seeds
running=0
for target in $targets; do
  rm -f "$build/fuzz-$target.rc"
  fuzz_target "$target" &
  running=$((running + 1))
  if ((running >= parallel)); then
    wait -n
    running=$((running - 1))
  fi
done
wait
for target in $targets; do report_target "$target"; done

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
