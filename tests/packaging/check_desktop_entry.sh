#!/usr/bin/env bash
# Usage: check_desktop_entry.sh DESKTOP_FILE
# Fails on every error, warning or hint of desktop-file-validate; exits 77
# (skipped) where the tool is not installed.
set -euo pipefail
desktop_file=$1

if ! command -v desktop-file-validate >/dev/null; then
  echo "SKIP: desktop-file-validate not found (Debian package desktop-file-utils)"
  exit 77
fi

status=0
report=$(desktop-file-validate "$desktop_file" 2>&1) || status=$?
if ((status != 0)) || [[ -n "$report" ]]; then
  echo "FAIL: desktop-file-validate $desktop_file (exit $status):"
  echo "$report"
  exit 1
fi
echo "OK: $desktop_file is a valid desktop entry"
