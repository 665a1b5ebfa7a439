#!/usr/bin/env bash
# Sets up the machine (scripts/setup.sh test), builds everything and runs
# every test: the release tree with the default generator (Unix Makefiles),
# the sanitizer tree, the fuzzer and the reproducible Debian package. Stops at
# the first failing step and names the steps that did not run.
#   KADRIMO_JOBS=N  parallel jobs (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${KADRIMO_JOBS:-$(nproc)}
export KADRIMO_JOBS=$jobs

release() {
  cmake --preset release
  cmake --build --preset release -j "$jobs"
  ctest --preset release -j "$jobs"
}

steps=(
  "set-up|./scripts/setup.sh test"
  "release build and tests|release"
  "sanitizer build and tests|./scripts/test_asan.sh"
  "fuzzer|./scripts/test_fuzz.sh"
  "reproducible Debian package|./scripts/test_package.sh"
)

started=$SECONDS
for ((i = 0; i < ${#steps[@]}; i++)); do
  name=${steps[i]%%|*}
  command=${steps[i]#*|}
  echo "=== ${name} ==="
  step_start=$SECONDS
  status=0
  $command || status=$?
  if ((status != 0)); then
    echo "=== FAILED: ${name} (exit ${status}) ===" >&2
    for ((j = i + 1; j < ${#steps[@]}; j++)); do
      echo "=== NOT RUN: ${steps[j]%%|*} ===" >&2
    done
    exit "$status"
  fi
  echo "=== passed: ${name} ($((SECONDS - step_start)) s) ==="
done
echo "=== all steps passed in $((SECONDS - started)) s ==="
