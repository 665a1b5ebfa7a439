#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer, LeakSanitizer and UBSan and
# runs every test in it but the README's commands. Any sanitizer report
# fails the run. Extra arguments go to the configure step, e.g.
# -DKADRIMO_WINDOW=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${KADRIMO_JOBS:-$(nproc)}

# Set for the build too: tools built here run during the build. Stacks of
# allocations are unwound by the unwind tables (.eh_frame), not by frame
# pointers, which Debian's libraries lack: a leak report then shows their
# frames, which the suppressions in tests/lsan.supp name.
export ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tests/lsan.supp"

cmake --preset asan "$@"
cmake --build --preset asan -j "$jobs"
# scripts/test.sh sets KADRIMO_CTEST to a ctest that fails on skipped tests.
# The README's commands (label readme) build trees of their own without the
# sanitizers: the release step has run them.
"${KADRIMO_CTEST:-ctest}" --preset asan -j "$jobs" -LE '^readme$'
