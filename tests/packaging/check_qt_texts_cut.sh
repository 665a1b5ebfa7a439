#!/usr/bin/env bash
# Usage: check_qt_texts_cut.sh PYTHON MAKE_QT_TEXTS CATALOGUE
# The cut of Qt's catalogue stops the build, naming the cause, rather than
# leave a text of the window in English unseen: where a context it is asked
# for has no messages (a later Qt that renamed one), where the catalogue only
# names further catalogues (Qt's qt_zh_CN.qm), and where the file is no
# catalogue at all.
set -euo pipefail
python=$1
make_qt_texts=$2
catalogue=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A catalogue as Qt's qt_zh_CN.qm is: Qt's magic bytes, a language and a
# list of catalogues (here an empty one).
printf '\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd%b' \
  '\xa7\x00\x00\x00\x05zh_CN\x96\x00\x00\x00\x02\x00\x00' >"$work/meta.qm"
printf 'not a catalogue' >"$work/text.qm"

# refuses NAME EXPECTED CATALOGUE CONTEXT...: the cut fails, saying EXPECTED.
refuses() {
  local name=$1 expected=$2 status=0 said
  shift 2
  said=$("$python" "$make_qt_texts" "$1" "$work/out.qm" "${@:2}" 2>&1) || status=$?
  if ((status == 0)) || [[ $said != *"$expected"* ]]; then
    echo "FAIL: $name: exit $status, said '$said', expected a failure saying '$expected'"
    return 1
  fi
  [[ ! -e $work/out.qm ]] || { echo "FAIL: $name: left a cut behind"; return 1; }
  echo "ok: $name"
}

failed=0
refuses "a context the catalogue lacks" "no messages for QNoSuchWidget" \
  "$catalogue" QLineEdit QNoSuchWidget || failed=1
refuses "a catalogue of catalogues" "names further catalogues" "$work/meta.qm" QLineEdit ||
  failed=1
refuses "a file that is no catalogue" "not a Qt translation catalogue" "$work/text.qm" \
  QLineEdit || failed=1
exit "$failed"
