#!/usr/bin/env bash
# Usage: check_lintian.sh DEB
# Runs lintian as a Debian reviewer would and fails on any error (E:) or
# warning (W:); its info notes (I:) and pedantic notes pass. Exits 77
# (skipped) where lintian is not installed.
set -euo pipefail
deb=$1

if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian not found (Debian package lintian)"
  exit 77
fi

# Lintian keeps its ELF data in a file under TMPDIR (mldbm-elf-*) and leaves
# it there: it gets a folder of its own, removed afterwards.
lintian_tmp=$(mktemp -d)
trap 'rm -rf "$lintian_tmp"' EXIT
status=0
report=$(TMPDIR=$lintian_tmp lintian --info --display-info "$deb" 2>&1) || status=$?
echo "lintian --info $(basename "$deb"):"
echo "${report:-(nothing to report)}"
if grep -qE '^[EW]: ' <<<"$report"; then
  echo "FAIL: lintian reports errors or warnings"
  exit 1
fi
((status == 0)) || { echo "FAIL: lintian exit status $status"; exit 1; }
echo "OK: lintian reports no error and no warning"
