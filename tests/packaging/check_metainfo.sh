#!/usr/bin/env bash
# Usage: check_metainfo.sh METAINFO_FILE
# Fails on every error or warning of the offline AppStream validator (its
# info and pedantic notes pass); exits 77 (skipped) where appstreamcli is not
# installed.
set -euo pipefail
metainfo=$1

if ! command -v appstreamcli >/dev/null; then
  echo "SKIP: appstreamcli not found (Debian package appstream)"
  exit 77
fi

status=0
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || status=$?
echo "$report"
if ((status != 0)) || grep -qE '^[EW]: ' <<<"$report"; then
  echo "FAIL: appstreamcli validate --no-net $metainfo (exit $status)"
  exit 1
fi
echo "OK: $metainfo passes AppStream validation"
