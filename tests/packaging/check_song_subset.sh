#!/usr/bin/env bash
# Usage: check_song_subset.sh PYTHON MAKE_SUBSET FONT SOURCE...
# Cuts the Song face twice for one fixed date and checks that the two files
# are the same bytes, that the subset's name table names the new family and
# states how and when the face was changed, and that the notice file beside it
# says the same.
set -euo pipefail
python=$1
make_subset=$2
font=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in a b; do
  SOURCE_DATE_EPOCH=1700000000 "$python" "$make_subset" "$font" "$work/$run.ttf" \
    "$work/$run.txt" "$@" >/dev/null
done
cmp "$work/a.ttf" "$work/b.ttf" || { echo "FAIL: two cuts for one date differ"; exit 1; }

"$python" - "$work/a.ttf" "$work/a.txt" <<'PY'
import sys
from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
name = font["name"]
failures = []
family = name.getDebugName(1)
if family != "Kadrimo SungtiL":
    failures.append(f"family is {family!r}, expected 'Kadrimo SungtiL'")
families = {n.toUnicode() for n in name.names if n.nameID in (1, 4, 16)}
if any("AR PL SungtiL GB" == f for f in families):
    failures.append(f"a name record still gives the uncut face's family (AR PL SungtiL GB): {families}")
notice = name.getDebugName(10) or ""
if not notice.startswith("Modified on 2023-11-14 by the Kadrimo build"):
    failures.append(f"name ID 10 does not say when it was changed: {notice!r}")
with open(sys.argv[2], encoding="utf-8") as f:
    if not f.read().startswith(notice + "\n"):
        failures.append("the notice file does not start with the name table's notice")
if "ARPHIC PUBLIC LICENSE" not in (name.getDebugName(13) or ""):
    failures.append("the licence text in name ID 13 was lost")
for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
PY
echo "OK: reproducible, renamed, notice in the name table and beside it"
