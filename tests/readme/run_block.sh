#!/usr/bin/env bash
# usage: tests/readme/run_block.sh NAME
# Runs the command block NAME of README.md as a newcomer types it, in the
# current folder (a clone of the project), and stops at the first command
# that fails; apt's questions are answered yes, as the newcomer answers them.
# Then checks what the block was to leave, where that is more than its
# status:
#   install  every file of the install's manifest is there, and the desktop
#            entry starts the installed program by its full path
#   package  the package is installed, depends on Qt's libraries, and its
#            desktop entry starts its program by its full path
#   remove   the package is installed no longer
# scripts/test_fresh_roots.sh runs it in a fresh root as the root's user;
# readme_commands_test.sh runs the blocks that need no root, with
#   KADRIMO_README_WITHOUT_ROOT=1  each line's leading `sudo` dropped: an
#       install then goes under $DESTDIR, which that test sets.
set -euo pipefail
name=$1
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/readme_blocks.sh
source "$here/readme_blocks.sh"

block=$(readme_block README.md "$name")
if [[ -n ${KADRIMO_README_WITHOUT_ROOT:-} ]]; then
  block=$(sed -E 's/^sudo +//' <<<"$block")
  if grep -qE '(^|[;&|( ])(sudo|apt|apt-get|dpkg) ' <<<"$block"; then
    printf 'FAIL: block %s needs root, even without its sudo:\n%s\n' "$name" "$block" >&2
    exit 1
  fi
fi
printf '=== README block %s:\n%s\n' "$name" "$block"
status=0
bash -euo pipefail -c "$block" < <(yes) || status=$?
if ((status != 0)); then
  echo "FAIL: README block $name: exit $status" >&2
  exit "$status"
fi

after_install() {
  local manifest
  manifest=$(ls -t build/*/install_manifest.txt 2>/dev/null) || true
  check_installed "${manifest%%$'\n'*}" "${DESTDIR:-}"
}

after_package() {
  local status depends entry program files
  status=$(dpkg-query -W -f='${Status}' kadrimo)
  depends=$(dpkg-query -W -f='${Depends}' kadrimo)
  files=$(dpkg -L kadrimo)
  [[ $status == "install ok installed" ]] || { echo "kadrimo is $status"; return 1; }
  [[ $depends == *libqt6widgets6* ]] || { echo "kadrimo depends on no Qt Widgets: $depends"; return 1; }
  entry=$(grep -E '/share/applications/[^/]+\.desktop$' <<<"$files") ||
    { echo "kadrimo installs no desktop entry"; return 1; }
  program=$(sed -nE 's/^Exec=([^ ]*).*/\1/p' "$entry")
  if [[ $program != /* || ! -x $program ]] || ! grep -qxF -- "$program" <<<"$files"; then
    echo "$entry: Exec=$program is not the full path of the package's program"
    return 1
  fi
}

after_remove() {
  local status
  status=$(dpkg-query -W -f='${Status}' kadrimo 2>/dev/null) || true
  [[ $status != "install ok installed" ]] || { echo "kadrimo is still installed"; return 1; }
}

if declare -F "after_$name" >/dev/null; then
  said=$("after_$name") || {
    printf 'FAIL: after README block %s:\n%s\n' "$name" "$said" >&2
    exit 1
  }
fi
echo "=== README block $name: done"
