#!/usr/bin/env bash
# Sets up the machine (scripts/setup.sh test), builds everything and runs
# every test: the release tree with the default generator (Unix Makefiles),
# its end-to-end tests again with no locale in the environment (as in a bare
# container), the sanitizer tree, the fuzzer and the reproducible Debian
# package, and the Windows build with its tests under Wine and its packages.
# A skipped test fails its step. Stops at the first failing step and names
# the steps that did not run.
#   KADRIMO_JOBS=N  parallel jobs (default: nproc)
#   KADRIMO_WINDOWS=skip  leaves the Windows step out (where another run on
#                   the same commit has done it)
set -euo pipefail
cd "$(dirname "$0")/.."

export KADRIMO_JOBS=${KADRIMO_JOBS:-$(nproc)}
export KADRIMO_CTEST=$PWD/scripts/ctest_strict.sh

release() {
  cmake --preset release
  cmake --build --preset release -j "$KADRIMO_JOBS"
  "$KADRIMO_CTEST" --preset release -j "$KADRIMO_JOBS"
}

# Every LANG, LANGUAGE and LC_* variable of the caller's taken away.
no_locale_e2e() {
  local unset=() name
  for name in $(compgen -e); do
    [[ $name == LANG || $name == LANGUAGE || $name == LC_* ]] && unset+=(-u "$name")
  done
  env "${unset[@]}" "$KADRIMO_CTEST" --preset release -L e2e -j "$KADRIMO_JOBS"
}
# README.md's Windows block, as written; the window under Wine is compared
# with the release tree's program.
windows() {
  if [[ ${KADRIMO_WINDOWS:-} == skip ]]; then
    echo "(left out: KADRIMO_WINDOWS=skip)"
    return 0
  fi
  KADRIMO_LINUX_PROGRAM=$PWD/build/release/src/app/kadrimo ./tests/readme/run_block.sh windows
}
# Each step runs in a shell of its own, where errexit holds: in the `||` list
# below bash would ignore it, and a step would go on past its own failure.
export -f release no_locale_e2e windows

steps=(
  "set-up|./scripts/setup.sh test"
  "release build and tests|release"
  "end-to-end tests with no locale|no_locale_e2e"
  "sanitizer build and tests|./scripts/test_asan.sh"
  "fuzzer|./scripts/test_fuzz.sh"
  "reproducible Debian package|./scripts/test_package.sh"
  "Windows build, its tests under Wine and its packages|windows"
)

started=$SECONDS
for ((i = 0; i < ${#steps[@]}; i++)); do
  name=${steps[i]%%|*}
  command=${steps[i]#*|}
  echo "=== ${name} ==="
  step_start=$SECONDS
  status=0
  bash -euo pipefail -c "$command" || status=$?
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
