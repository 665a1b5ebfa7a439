#!/usr/bin/env bash
# The screen-reader test beside the player's own screen reader: a stand-in
# for it, a process of this user named orca, runs all along. The test must
# pass, the stand-in must still run after it, and the stand-in, looking for
# other Orcas the way Orca does (pgrep -u UID -x orca), must never have seen
# the test's Orca.
# usage: beside_another_orca.sh ORCA_E2E KADRIMO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../support/e2e.sh
source "$here/../support/e2e.sh"
within_deadline "$@"
need_tools pgrep

make_work_dir stand_in_pid
trap 'exit 1' INT TERM

# The stand-in notes each process named orca that comes up while it runs
# with the test's folder in its command line: the test's Orca, which writes
# its log there. (Other Orcas of this user may come and go on a shared
# machine; they are not the test's to judge.)
mkdir "$work/bin" "$work/tmp"
# Its interpreter named directly: through env it would be named bash.
cat >"$work/bin/orca" <<'EOF_STAND_IN'
#!/bin/bash
# usage: orca --stand-in FOLDER SEEN_FILE
folder=$2 seen=$3
while :; do
  for pid in $(pgrep -u "$UID" -x orca); do
    command=$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) || continue
    [[ $command == *--stand-in* || $command != *"$folder"* ]] || echo "$pid $command" >>"$seen"
  done
  sleep 0.1
done
EOF_STAND_IN
chmod +x "$work/bin/orca"
: >"$work/seen"
"$work/bin/orca" --stand-in "$work/tmp/" "$work/seen" &
stand_in_pid=$!
# Whether the stand-in is among this user's processes named orca.
stand_in_shows() {
  local named
  named=$(pgrep -u "$(id -u)" -x orca) && grep -qx "$stand_in_pid" <<<"$named"
}
for _ in $(seq 50); do
  stand_in_shows && break
  sleep 0.1
done
stand_in_shows ||
  fail "the stand-in does not show as a process named orca"
echo "stand-in Orca: process $stand_in_pid"

# Twice: in a PID namespace of its own, and as where no namespace can be
# made (a chroot, a container that forbids them).
for way in namespace group; do
  status=0
  no_namespace=()
  [[ $way == group ]] && no_namespace=(KADRIMO_NO_PID_NAMESPACE=1)
  echo "the screen-reader test, kept apart by its own $way:"
  env "${no_namespace[@]}" TMPDIR="$work/tmp" "$1" "${@:2}" || status=$?
  ((status == 77)) && exit 77
  ((status == 0)) ||
    fail "the screen-reader test failed beside another Orca, by $way (exit $status)"
  kill -0 "$stand_in_pid" 2>/dev/null ||
    fail "the stand-in Orca did not survive the test by $way"
  if [[ -s $work/seen ]]; then
    echo "FAIL: by $way, the stand-in saw the test's Orca under the name orca:"
    cat "$work/seen"
    exit 1
  fi
done
echo "OK: the test passed beside another Orca, which still runs and never saw the test's one"
