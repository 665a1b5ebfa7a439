#!/usr/bin/env bash
# Usage: check_metainfo.sh METAINFO_FILE
# Fails on every error or warning of the offline AppStream validator (its
# info and pedantic notes pass), and unless the file has what software
# centres show: translations under zh_CN (the locale name Debian's centres
# match; zh-CN is shown to nobody), the developer, the homepage, the
# launchable desktop entry, the binary, the content rating and a dated release. Exits 77
# (skipped) where appstreamcli is not installed.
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

failures=0
text=$(tr '\n' ' ' <"$metainfo")  # one line, so a pattern may span elements
expect() {
  grep -qE -- "$1" <<<"$text" || { echo "FAIL: no $2"; failures=$((failures + 1)); }
}
if grep -qF 'xml:lang="zh-' <<<"$text"; then
  echo "FAIL: translations under xml:lang=\"zh-…\"; Debian's software centres match zh_CN"
  failures=$((failures + 1))
fi
expect '<name xml:lang="zh_CN">' 'Chinese name (xml:lang="zh_CN")'
expect '<summary xml:lang="zh_CN">' 'Chinese summary'
expect '<p xml:lang="zh_CN">' 'Chinese description'
expect '<developer id="[^"]+">' '<developer id="…">'
expect '<developer[^>]*>[[:space:]]*<name>[^<]+</name>' 'name of the developer'
expect '<url type="homepage">https://[^<]+</url>' 'homepage'
expect '<launchable type="desktop-id">[^<]+\.desktop</launchable>' 'launchable desktop entry'
expect '<provides>[[:space:]]*<binary>kadrimo</binary>' '<provides><binary>kadrimo'
expect '<content_rating type="oars-1\.1"' 'OARS 1.1 content rating'
expect '<release version="[^"]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"' 'dated release'
((failures == 0)) || exit 1
echo "OK: $metainfo passes AppStream validation"
