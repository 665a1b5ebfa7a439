# A screen-reader test beside the player's own: Orca will not start while
# another process of the same user is named orca (it asks pgrep -u UID -x
# orca), and `orca --replace` ends every such process. The test's Orca must
# neither see the player's nor be seen by it.
# - Seeing: the script runs again as the first process of a PID namespace
#   with its own /proc, where it finds only what it started. When it ends,
#   however it ends, the kernel ends everything left in that namespace.
#   Where no namespace can be made (a chroot, or a container that forbids
#   them), the script runs in a process group of its own, and the pgrep that
#   Orca finds first on its PATH looks in that group only.
# - Being seen: from outside a namespace every process shows, so the test's
#   Orca goes by another name (exec_unseen_orca).
# shellcheck shell=bash

# in_own_pid_namespace "$@": call first thing. Where no namespace can be
# made, or where KADRIMO_NO_PID_NAMESPACE is set (the tests of that case),
# the script runs on in a process group of its own and says so.
in_own_pid_namespace() {
  [[ -n ${KADRIMO_OWN_PIDS:-} ]] && return 0
  local user=()
  (($(id -u) == 0)) || user=(--map-current-user)
  if [[ -z ${KADRIMO_NO_PID_NAMESPACE:-} ]] &&
    unshare "${user[@]}" --pid --fork --mount-proc true 2>/dev/null; then
    KADRIMO_OWN_PIDS=namespace exec unshare "${user[@]}" --pid --fork --mount-proc --kill-child \
      "$0" "$@"
  fi
  echo "note: no PID namespace; the test runs in a process group of its own"
  KADRIMO_OWN_PIDS=group exec setsid --wait "$0" "$@"
}

# Prints the processes that the script started: all in its namespace, or
# its process group, but the shell itself.
own_processes() {
  local pid
  if [[ $KADRIMO_OWN_PIDS == namespace ]]; then ps -e -o pid=; else pgrep -g $$; fi |
    while read -r pid; do
      [[ $pid == "$$" || $pid == "$BASHPID" ]] || echo "$pid"
    done
}

# exec_unseen_orca WORK_DIR ARGS...: becomes Orca, under a process name that
# another Orca's pgrep -x orca does not match; outside a namespace, with a
# pgrep of its own in WORK_DIR first on its PATH. Orca names itself through the
# setproctitle module where one exists; the one in tests/support/orca_name
# comes first and gives the name "orca-under-test" instead. Started through
# python3, not through its script, so that it never carries the name orca,
# not even before it renames itself.
exec_unseen_orca() {
  local bin=$1/own-pgrep
  shift
  if [[ $KADRIMO_OWN_PIDS == group ]]; then
    mkdir -p "$bin"
    printf '#!/bin/sh\nexec %s -g %d "$@"\n' "$(command -v pgrep)" $$ >"$bin/pgrep"
    chmod +x "$bin/pgrep"
    PATH=$bin:$PATH
  fi
  PYTHONPATH=$(dirname "${BASH_SOURCE[0]}")/orca_name${PYTHONPATH:+:$PYTHONPATH} \
    exec /usr/bin/python3 "$(command -v orca)" "$@"
}
