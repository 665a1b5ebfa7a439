#!/usr/bin/env bash
# Usage: check_man_pages.sh ENGLISH_PAGE CHINESE_PAGE
# The manual pages read cleanly wherever man shows them: `man -l` in the C,
# C.UTF-8 and zh_CN.UTF-8 locales (which pick groff's ascii, utf8 and utf8
# devices) and groff itself on the ascii, latin1 and utf8 devices, with every
# warning on, print no warning. On the ascii and latin1 devices the English
# page is plain text with no name left out: a name the device cannot show
# leaves a gap before the punctuation that follows it. Exits 77 (skipped)
# where man, groff or the zh_CN.UTF-8 locale is missing.
set -euo pipefail
english=$1
chinese=$2

# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$(dirname "$0")/../support/e2e.sh"
need_tools man groff preconv
locales=$(locale -a)
for name in C.utf8 zh_CN.utf8; do
  if ! grep -qix "$name" <<<"$locales"; then
    echo "SKIP: no $name locale (scripts/setup.sh test generates zh_CN.UTF-8)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=()
# check WHAT COMMAND...: COMMAND must end with 0, print a page, and print
# nothing on stderr; the page is left in $work/page.
check() {
  local what=$1 status=0
  shift
  "$@" >"$work/page" 2>"$work/stderr" || status=$?
  if ((status != 0)) || [[ -s $work/stderr || ! -s $work/page ]]; then
    problems+=("$what: exit $status, $(wc -c <"$work/page") bytes of page, on stderr:
$(<"$work/stderr")")
  fi
}

# man as a bare container runs it: nothing of the caller's environment.
for locale in C C.UTF-8 zh_CN.UTF-8; do
  for page in "$english" "$chinese"; do
    check "LC_ALL=$locale man -l $page" env -i PATH=/usr/bin:/bin HOME=/nonexistent \
      LC_ALL=$locale MANWIDTH=80 man -l "$page"
  done
done

# Each paragraph on one line (a line length of 2000), so that no line is
# stretched to the margin and two spaces mean a word is missing.
for device in ascii latin1 utf8; do
  for page in "$english" "$chinese"; do
    check "groff -T$device -wall $page" env LC_ALL=C.UTF-8 groff -k -man -T"$device" -wall \
      -rLL=2000n -P-c -P-b -P-u "$page"
    [[ $page == "$english" && $device != utf8 ]] || continue
    gaps=$(iconv -f latin1 -t utf-8 "$work/page" | sed -E 's/^ +//' |
      grep -nE '[^.!?:;) ] {2,5}[^ ]|[[:alnum:]] +[.,;:]( |$)' || true)
    [[ -z $gaps ]] || problems+=("groff -T$device: a name is missing from the English page:
$gaps")
  done
done

if ((${#problems[@]} > 0)); then
  printf 'FAIL: %s\n' "${problems[@]}"
  exit 1
fi
echo "OK: both manual pages read without a warning in C, C.UTF-8 and zh_CN.UTF-8 and on ascii, latin1 and utf8"
