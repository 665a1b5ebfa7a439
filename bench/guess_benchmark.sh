#!/usr/bin/env bash
# A guess through the real widgets on Qt's offscreen platform
# (bench/window_bench), against its targets.
# usage: bench/guess_benchmark.sh
# shellcheck source=SCRIPTDIR/window_bench_lib.sh
source "$(dirname "$0")/window_bench_lib.sh"
[[ -n ${KADRIMO_BENCH_BUILT:-} ]] || build_targets window_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "A guess through the real widgets (offscreen platform), medians of 5 repetitions;" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$window_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/guess.csv" --benchmark_out_format=csv 2>&1 |
  grep -E '^(-|Benchmark|BM_.*_median)'
for case in "mouse_click 10240 1 10-KB" "mouse_click_and_frame 10240 1 10-KB" \
  "mouse_click 1048576 16 1-MB" "mouse_click_and_frame 1048576 16 1-MB"; do
  read -r name size target what <<<"$case"
  ms=$(awk -F, -v n="\"BM_Guess/$name/bytes:${size}_median\"" '
    $1 == n {f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "ms") ? 1 : 1e3
             printf "%.3f", $3 * f}' "$work/guess.csv")
  [[ $name == mouse_click ]] && what="guess until the click returns, ${what/-/ } transcript"
  [[ $name == mouse_click_and_frame ]] && what="guess and its frame, ${what/-/ } transcript"
  printf '%-50s %8s ms (target <= %s ms): %s\n' "$what" "$ms" "$target" \
    "$(verdict "$ms" "$target")"
done
