#!/usr/bin/env bash
# Runs every benchmark and prints one table of ratios, each against a baseline measured in the same run on
# the same machine (or against the fixed 16.67 ms frame budget of a 60 Hz screen):
#   scripts/bench.sh [BUILD_DIR]        (default: build-bench)
# Configures BUILD_DIR with the benchmarks when it has none, builds the game, its data and the benchmarks,
# and leaves the raw results in BUILD_DIR/bench-results/. Exit status: 0 when every benchmark ran (a goal
# that is not met shows as "no" in the table), 1 when one could not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-build-bench}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
OUT="$BUILD/bench-results"
RUNS="${VELMORA_BENCH_RUNS:-20}"
JOBS="$(nproc)"

if [ ! -f "$BUILD/CMakeCache.txt" ] || ! grep -q "velmora_bench_save" "$BUILD/Makefile" 2>/dev/null; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target velmora velmora_data velmora_benchmarks >/dev/null

rm -rf "$OUT"
mkdir -p "$OUT/save-dir"
BIN="$BUILD/bench"
DATA="$BUILD/data"
failed=0

run_benchmark() {  # NAME EXECUTABLE: Google Benchmark JSON into $OUT/NAME.json, run from the build folder (a real disk)
  echo "== $1" >&2
  if ! (cd "$BUILD" && "$2" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out="$OUT/$1.json" --benchmark_out_format=json >"$OUT/$1.txt" 2>"$OUT/$1.log"); then
    echo "   $1 failed; see $OUT/$1.log" >&2
    failed=1
  fi
}

time_process() {  # NAME RUNS COMMAND...: the process timer's JSON into $OUT/NAME.json
  local name="$1"
  shift
  echo "== $name" >&2
  if ! "$BIN/velmora_process_timer" "$@" >"$OUT/$name.json"; then
    echo "   $name: a run failed" >&2
    failed=1
  fi
}

run_benchmark save "$BIN/velmora_bench_save"
run_benchmark bundle "$BIN/velmora_bench_bundle"
run_benchmark frame "$BIN/velmora_bench_frame"
run_benchmark line_break "$BIN/velmora_bench_line_break"
GAME=("$BUILD/app/velmora" --headless --data "$DATA" --save-dir "$OUT/save-dir")
"${GAME[@]}" --frames 1 >/dev/null 2>&1 || true  # the first start writes the fresh save and preferences
time_process startup_game "$RUNS" "${GAME[@]}" --frames 1
time_process startup_bare "$RUNS" "$BIN/velmora_bare_sdl_frame"
time_process startup_bare_libraries "$RUNS" "$BIN/velmora_bare_sdl_frame_with_libraries"
# Peak memory: the scripted playthrough to the true ending when there is one, else a long headless run.
# A playthrough that does not pass (one still being written) gives no peak of a whole game: say so and fall
# back to the long run.
PLAYTHROUGH="$ROOT/tests/play/true_ending.txt"
memory_run="120 s headless"
if [ -f "$PLAYTHROUGH" ]; then
  rm -rf "$OUT/play-dir" && mkdir -p "$OUT/play-dir"
  echo "== memory_playthrough" >&2
  if "$BIN/velmora_process_timer" 1 "$BUILD/app/velmora" --headless --data "$DATA" --save-dir "$OUT/play-dir" \
      --script "$PLAYTHROUGH" >"$OUT/memory_game.json"; then
    memory_run="playthrough $(basename "$PLAYTHROUGH")"
  else
    echo "   the playthrough $(basename "$PLAYTHROUGH") did not pass; measuring 120 s headless instead" >&2
    memory_run="120 s headless (the playthrough did not pass)"
  fi
fi
if [ "${memory_run#120 s}" != "$memory_run" ]; then
  time_process memory_game 1 "${GAME[@]}" --seconds 120
fi
echo "$memory_run" >"$OUT/memory_run.txt"

{
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(free -h | awk '/^Mem:/ {print $2}') memory"
  echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  python3 - "$OUT" <<'PY'
import json, sys, os

out = sys.argv[1]
budget_ns = 1e9 / 60.0

def load(name):
    path = os.path.join(out, name + ".json")
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None

def median_of(results, prefix, field="real_time"):
    """The median aggregate of a Google Benchmark run, in ns (times) or as stored (counters)."""
    if not results:
        return None
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    for b in results.get("benchmarks", []):
        if b.get("run_name", b["name"]).startswith(prefix) and b.get("aggregate_name") == "median":
            if b.get("error_occurred"):
                return None
            value = b.get(field)
            if value is None:
                return None
            return value * scale[b.get("time_unit", "ns")] if field == "real_time" else value
    return None

def fmt_ns(ns):
    if ns is None:
        return "n/a"
    if ns >= 1e6:
        return "%.2f ms" % (ns / 1e6)
    if ns >= 1e3:
        return "%.1f us" % (ns / 1e3)
    return "%.0f ns" % ns

rows = []
def row(name, measured, baseline, fmt, goal_text, check):
    ratio = measured / baseline if measured is not None and baseline else None
    met = "n/a" if ratio is None or check is None else ("yes" if check(ratio) else "no")
    rows.append((name, fmt(measured), fmt(baseline), "n/a" if ratio is None else ("%.3f" if ratio >= 0.1 else "%.5f") % ratio, goal_text, met))

save = load("save")
row("save after a tap / bare durable write", median_of(save, "BM_SaveAfterTap"),
    median_of(save, "BM_SaveAfterTap", "baseline_ns"), fmt_ns, "<= 1.25", lambda r: r <= 1.25)
bundle = load("bundle")
row("bundle load, 400 / 40 assets", median_of(bundle, "BM_BundleLoad/400"), median_of(bundle, "BM_BundleLoad/40"),
    fmt_ns, "9 .. 11", lambda r: 9.0 <= r <= 11.0)
frame = load("frame")
row("busy frame drawn, 750x1334 / frame budget", median_of(frame, "BM_DrawBusyFrame/1/"), budget_ns, fmt_ns,
    "<= 0.25", lambda r: r <= 0.25)
row("busy frame, fills left to SDL / frame budget (info)", median_of(frame, "BM_DrawBusyFrame/0/"), budget_ns,
    fmt_ns, "-", None)
row("busy frame's draw list only / frame budget (info)", median_of(frame, "BM_BuildBusyDrawList"), budget_ns,
    fmt_ns, "-", None)
row("frame step with a tap / frame budget", median_of(frame, "BM_FrameStepWithTap"), budget_ns, fmt_ns,
    "<= 0.01", lambda r: r <= 0.01)
row("idle frame step / frame budget (info)", median_of(frame, "BM_FrameStepIdle"), budget_ns, fmt_ns, "-", None)
line_break = load("line_break")
per_char = lambda n: (lambda t: None if t is None else t / n)(median_of(line_break, "BM_BreakLongText/%d/" % n))
row("line breaking, time per character, 10^6 / 10^4 characters", per_char(1000000), per_char(10000), fmt_ns,
    "<= 1.5", lambda r: r <= 1.5)
row("line breaking 10^6 characters, whole time / frame budget (info)", median_of(line_break, "BM_BreakLongText/1000000/"),
    budget_ns, fmt_ns, "-", None)
heap = median_of(line_break, "BM_BreakLongText/1000000/", "peak_heap_kb")
row("line breaking 10^6 characters, peak heap / text (info)", None if heap is None else heap * 1024.0,
    median_of(line_break, "BM_BreakLongText/1000000/", "text_kb") and median_of(line_break, "BM_BreakLongText/1000000/", "text_kb") * 1024.0,
    lambda v: "n/a" if v is None else "%.1f MB" % (v / 1048576.0), "-", None)
game, bare = load("startup_game"), load("startup_bare")
ms = lambda j: j["median_ms"] * 1e6 if j and j.get("failures") == 0 else None
row("start-up to first frame / bare SDL2 frame", ms(game), ms(bare), fmt_ns, "<= 2.0", lambda r: r <= 2.0)
bare_libraries = load("startup_bare_libraries")
row("bare SDL2 frame with the game's libraries / bare (info)", ms(bare_libraries), ms(bare), fmt_ns, "-", None)
row("start-up to first frame / bare with the game's libraries (info)", ms(game), ms(bare_libraries), fmt_ns, "-",
    None)
memory = load("memory_game")
kb = lambda j: j["max_rss_kb"] if j and j.get("failures") == 0 else None
mb = lambda v: "n/a" if v is None else "%.1f MB" % (v / 1024.0)
try:
    with open(os.path.join(out, "memory_run.txt")) as f:
        memory_run = f.read().strip()
except OSError:
    memory_run = "headless run"
# An absolute goal: the ratio is to the 200 MB limit, so it must stay below 1.
row("peak RSS, %s / 200 MB" % memory_run, kb(memory), 200 * 1024, mb, "< 1", lambda r: r < 1.0)
row("peak RSS of the bare SDL2 frame (info)", kb(bare), None, mb, "-", None)

header = ("benchmark", "measured", "baseline", "ratio", "goal", "met")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
line = lambda r: "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
print(line(header))
print("  ".join("-" * w for w in widths))
for r in rows:
    print(line(r))
PY
} | tee "$OUT/table.txt"
exit "$failed"
