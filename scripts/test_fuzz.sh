#!/usr/bin/env bash
# Builds the rules fuzzer with clang (preset fuzz) and runs it for a minute,
# from a copy of the committed seed corpus, on a fixed seed. A crash, a
# sanitizer report, a hang or a broken invariant fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
seconds=${KADRIMO_FUZZ_SECONDS:-60}
jobs=${KADRIMO_JOBS:-$(nproc)}

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

corpus="$build/corpus"
rm -rf "$corpus" "$build/artifacts"
cp -r fuzz/corpus "$corpus"
mkdir -p "$build/artifacts"

export ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
"$build/fuzz/rules_fuzzer" -seed=20261222 -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$corpus" 2>"$build/fuzz.log" ||
  status=$?

# libFuzzer's own figures: the final coverage line and its statistics.
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' "$build/fuzz.log" || true
if ((status != 0)); then
  tail -n 60 "$build/fuzz.log"
  echo "rules_fuzzer failed (exit $status); the input is in $build/artifacts/" >&2
  exit "$status"
fi
