#!/usr/bin/env bash
# usage: scripts/ctest_strict.sh CTEST_ARGUMENTS...
# ctest, failing where a test was skipped: a test skips (exit 77, or a
# GoogleTest skip) when a tool it needs is missing, which scripts/setup.sh
# test installs, so a skip in a full run is a fault, never a pass.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
((status == 0)) || exit "$status"
skipped=$(grep -E '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" || true)
if [[ -n $skipped ]]; then
  printf 'FAIL: tests skipped where everything they need should be installed:\n%s\n' "$skipped" >&2
  exit 1
fi
