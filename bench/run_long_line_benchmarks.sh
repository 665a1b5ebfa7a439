#!/usr/bin/env bash
# One long unbroken line pasted into the transcript box or an entry box, and
# the guesses after it (bench/long_line_bench.cpp, offscreen platform). Prints
# each figure with its target and whether it is met; exits 0 either way, 1
# when a run fails.
# usage: bench/run_long_line_benchmarks.sh
#   KADRIMO_PRESET=NAME  the configure and build preset (default: release)
#   KADRIMO_JOBS=N       parallel build jobs (default: nproc)
#   REPETITIONS=N        repetitions of each benchmark, medians taken (default 5)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
preset=${KADRIMO_PRESET:-release}
build=$repo/build/$preset
repetitions=${REPETITIONS:-5}

cd "$repo"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${KADRIMO_JOBS:-$(nproc)}" --target long_line_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/long_line_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/long.csv" --benchmark_out_format=csv 2>&1 |
  grep -E '^(-|Benchmark|BM_.*_median)'

# ms NAME: the median real time of benchmark NAME in milliseconds.
ms() {
  awk -F, -v n="\"$1_median\"" '
    $1 == n {f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "ms") ? 1 : 1e3
             printf "%.1f", $3 * f}' "$work/long.csv"
}

# verdict VALUE TARGET: "met" when VALUE <= TARGET.
verdict() { awk -v v="$1" -v t="$2" 'BEGIN {print (v <= t) ? "met" : "MISSED"}'; }

row() { printf '%-58s %8s (target <= %s): %s\n' "$1" "$2" "$3" "$(verdict "$2" "$3")"; }

echo
echo "One unbroken line (no spaces) pasted with Ctrl+V, each with its frame; medians of $repetitions"
for target in transcript entry_box; do
  one=$(ms "BM_Paste/$target/bytes:1048576/iterations:5")
  four=$(ms "BM_Paste/$target/bytes:4194304/iterations:5")
  guess=$(ms "BM_GuessAfterPaste/$target/bytes:1048576/iterations:20")
  ratio=$(awk -v a="$four" -v b="$one" 'BEGIN {printf "%.2f", a / b}')
  row "$target: 1 MB paste, ms" "$one" 250
  row "$target: a guess after it, ms" "$guess" 16
  row "$target: 4 MB paste ($four ms) / 1 MB paste" "$ratio" 4.4
done
first=$(ms "BM_FirstGuessAfterPasteIntoEmptyTranscript/bytes:1048576/iterations:5")
printf '%-58s %8s (no target: the pasted paragraph is laid out again)\n' \
  "transcript, pasted into an empty one: the first guess, ms" "$first"
