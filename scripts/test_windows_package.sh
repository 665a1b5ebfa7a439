#!/usr/bin/env bash
# Builds kadrimo.exe, the zip and the installer twice, from two clean clones
# of the commit at HEAD in two different folders under build/, with the same
# SOURCE_DATE_EPOCH (the commit's time), and fails unless each is byte for
# byte the same in both; the clones go afterwards. Changes not yet committed
# are in neither. Qt for Windows must be built (scripts/windows_qt.sh).
#   KADRIMO_JOBS=N   parallel build jobs (default: nproc)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KADRIMO_JOBS:-$(nproc)}

work=$repo/build/windows-twice
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# shellcheck source=SCRIPTDIR/clean_clones.sh
source "$repo/scripts/clean_clones.sh"

# build_packages CLONE_DIR: the game and its packages alone, no tests.
build_packages() {
  local dir=$1
  clone_commit "$dir"
  (
    cd "$dir"
    cmake --preset windows -DKADRIMO_TESTS=OFF >"$dir.configure.log" 2>&1 &&
      cmake --build --preset windows -j "$jobs" --target kadrimo_windows_packages \
        >"$dir.build.log" 2>&1
  ) || {
    tail -n 40 "$dir".*.log >&2
    echo "FAIL: building the Windows packages in $dir" >&2
    return 1
  }
}

build_packages "$work/one/kadrimo"
build_packages "$work/the-second-clone/src"
status=0
one=$work/one/kadrimo/build/windows
for first in "$one/kadrimo-win64/kadrimo.exe" "$one"/Kadrimo-*-win64.zip "$one"/Kadrimo-*-win64-setup.exe; do
  second=$work/the-second-clone/src/build/windows/${first#"$one"/}
  if cmp -s "$first" "$second"; then
    echo "same bytes: $(basename "$first") ($(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -c1-16))"
  else
    echo "FAIL: $(basename "$first") differs between the two builds of $commit"
    cmp "$first" "$second" || true
    status=1
  fi
done
exit "$status"
