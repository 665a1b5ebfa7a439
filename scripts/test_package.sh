#!/usr/bin/env bash
# Builds the Debian package twice, from two clean clones of the commit at
# HEAD in two different folders, with the same SOURCE_DATE_EPOCH (the
# commit's time), and fails unless the two .deb files are byte for byte the
# same. Then checks the package's contents (tests/packaging/check_deb.sh) and
# runs lintian on it (tests/packaging/check_lintian.sh). Changes not yet
# committed are not in the package.
#   KADRIMO_JOBS=N   parallel build jobs (default: nproc)
#   KADRIMO_KEEP_DEB=DIR  copy the package there
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KADRIMO_JOBS:-$(nproc)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=SCRIPTDIR/clean_clones.sh
source "$repo/scripts/clean_clones.sh"

# build_package CLONE_DIR: prints the path of the .deb it made.
build_package() {
  local dir=$1
  clone_commit "$dir"
  (
    cd "$dir"
    cmake --preset package >"$dir.configure.log" 2>&1 &&
      cmake --build --preset package -j "$jobs" >"$dir.build.log" 2>&1 &&
      cd build/package && cpack -G DEB >"$dir.cpack.log" 2>&1
  ) || {
    tail -n 40 "$dir".*.log >&2
    echo "FAIL: building the package in $dir" >&2
    return 1
  }
  ls "$dir"/build/package/kadrimo_*.deb
}

first=$(build_package "$work/one/kadrimo")
second=$(build_package "$work/the-second-clone/src")
sha256sum "$first" "$second" | sed "s|$work/||"
if ! cmp -s "$first" "$second"; then
  echo "FAIL: two builds of $commit differ"
  if command -v diffoscope >/dev/null; then
    diffoscope "$first" "$second" >"$work/diffoscope.txt" || true
    head -n 80 "$work/diffoscope.txt"
  else
    mkdir "$work/x1" "$work/x2"
    dpkg-deb -R "$first" "$work/x1"
    dpkg-deb -R "$second" "$work/x2"
    diff -r "$work/x1" "$work/x2" >"$work/diff.txt" || true
    head -n 20 "$work/diff.txt"
  fi
  exit 1
fi
echo "OK: both builds of $commit give the same bytes"

if [[ -n ${KADRIMO_KEEP_DEB:-} ]]; then
  mkdir -p "$KADRIMO_KEEP_DEB"
  cp "$first" "$KADRIMO_KEEP_DEB/"
fi

facts=$(dirname "$first")/package_facts.sh
status=0
for check in check_deb.sh check_lintian.sh; do
  result=0
  bash "$repo/tests/packaging/$check" "$first" "$facts" || result=$?
  if ((result == 77)); then
    echo "(skipped: $check)"
  elif ((result != 0)); then
    status=1
  fi
done
exit "$status"
