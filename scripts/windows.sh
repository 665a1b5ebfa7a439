#!/usr/bin/env bash
# Kadrimo for 64-bit Windows, made and tested on Debian: installs what it
# needs (scripts/setup.sh windows), builds Qt for Windows from the release's
# own source unless it is cached (scripts/windows_qt.sh), builds the game
# (preset windows, in build/windows) and the Linux game its window is
# compared with (preset play), runs every test of the Windows tree under
# Wine (a skipped one fails), and checks that two clean clones of the commit
# give the same bytes of kadrimo.exe, the zip and the installer
# (scripts/test_windows_package.sh). What it makes, in build/windows:
#   kadrimo-win64/kadrimo.exe            the program, with its texts beside it
#   Kadrimo-VERSION-win64.zip            the same, in one zip
#   Kadrimo-VERSION-win64-setup.exe      the installer
#   KADRIMO_JOBS=N            parallel jobs (default: nproc)
#   KADRIMO_LINUX_PROGRAM=P   compare with this Linux program, not play's
set -euo pipefail
cd "$(dirname "$0")/.."

export KADRIMO_JOBS=${KADRIMO_JOBS:-$(nproc)}
# The dates the packages carry are the commit's, so the tree's packages are
# the bytes the two clones below give, where nothing is left uncommitted.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]] && git rev-parse -q --verify HEAD >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
  export SOURCE_DATE_EPOCH
fi
./scripts/setup.sh windows
./scripts/windows_qt.sh

linux_program=${KADRIMO_LINUX_PROGRAM:-}
if [[ -z $linux_program ]]; then
  cmake --preset play
  cmake --build --preset play -j "$KADRIMO_JOBS"
  linux_program=$PWD/build/play/src/app/kadrimo
fi

cmake --preset windows -DKADRIMO_LINUX_PROGRAM="$linux_program"
cmake --build --preset windows -j "$KADRIMO_JOBS"
# A test under Wine spends most of its time waiting on Wine's own start and
# end, so three run for each job, at most 32 at once.
wine_jobs=$((KADRIMO_JOBS * 3 < 32 ? KADRIMO_JOBS * 3 : 32))
./scripts/ctest_strict.sh --preset windows -j "$wine_jobs"
./scripts/test_windows_package.sh
ls -l build/windows/kadrimo-win64/kadrimo.exe build/windows/Kadrimo-*-win64.zip \
  build/windows/Kadrimo-*-win64-setup.exe
