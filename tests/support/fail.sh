# How a test script says that something is wrong, shared by the end-to-end
# scripts (through e2e.sh), the package checks and the fresh-root script.
# shellcheck shell=bash

# fail MESSAGE...: "FAIL: MESSAGE" on stderr, and the script ends with 1.
# Inside $(...) only that subshell ends: its caller's `|| exit 1` ends the
# script.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# fail_case MESSAGE...: "FAIL: MESSAGE" on stderr, counted in $failures; the
# script goes on to its next case, and ends with 1 at its end when any
# failed. Returns 0, so that it may close a function under errexit.
failures=${failures:-0}
fail_case() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
