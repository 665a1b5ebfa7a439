#!/usr/bin/env bash
# Typing inside the largest paste each box takes (bench/largest_paste_bench.cpp,
# offscreen platform), with no address-space limit and under each `ulimit -v`
# given: the characters Text1 took and the milliseconds one key costs inside
# them. Prints figures only; exits 1 when a run fails.
# usage: bench/run_largest_paste_benchmarks.sh [KIB...]
#   (default limits 200000 300000 500000)
#   KADRIMO_PRESET=NAME  the configure and build preset (default: release)
#   KADRIMO_JOBS=N       parallel build jobs (default: nproc)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
preset=${KADRIMO_PRESET:-release}
build=$repo/build/$preset
limits=("$@")
((${#limits[@]} > 0)) || limits=(200000 300000 500000)

cd "$repo"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${KADRIMO_JOBS:-$(nproc)}" --target largest_paste_bench >/dev/null

# run LIMIT: one run of the benchmark under `ulimit -v LIMIT`, as JSON.
run() {
  (ulimit -v "$1" && QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    "$build/bench/largest_paste_bench" --benchmark_format=json 2>/dev/null)
}

printf '%-10s %-10s %11s %9s %16s\n' "ulimit -v" box characters "ms a key" "bytes mapped/ch"
for limit in unlimited "${limits[@]}"; do
  run "$limit" | python3 -c '
import json, sys
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}
for b in json.load(sys.stdin)["benchmarks"]:
    box = "entry box" if "EntryBox" in b["name"] else "Text1"
    per = "%.1f" % b["mapped_per_char"] if "mapped_per_char" in b else "-"
    print("%-10s %-10s %11d %9.1f %16s" % (sys.argv[1], box, b["chars_held"],
                                           b["real_time"] * scale[b["time_unit"]], per))
' "$limit"
done
