# A screen-reader test beside the player's own: Orca will not start while
# another process of the same user is named orca (it asks pgrep -u UID -x
# orca), and `orca --replace` ends every such process. The test's Orca must
# neither see the player's nor be seen by it.
# - Seeing: the script runs again as the first process of a PID namespace
#   with its own /proc, where it finds only what it started. When it ends,
#   however it ends, the kernel ends everything left in that namespace.
# - Being seen: from outside a namespace every process shows, so the test's
#   Orca goes by another name (exec_unseen_orca).
# shellcheck shell=bash

# in_own_pid_namespace "$@": call first thing. Where no namespace can be
# made (a container that forbids them), the script runs on in a process
# group of its own and says so; beside another Orca it then exits 77.
in_own_pid_namespace() {
  [[ -n ${KADRIMO_OWN_PIDS:-} ]] && return 0
  local user=()
  (($(id -u) == 0)) || user=(--map-current-user)
  if unshare "${user[@]}" --pid --fork --mount-proc true 2>/dev/null; then
    KADRIMO_OWN_PIDS=namespace exec unshare "${user[@]}" --pid --fork --mount-proc --kill-child \
      "$0" "$@"
  fi
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: another Orca of this user runs, and unshare cannot make a PID namespace" \
      "to keep the test's Orca apart from it (util-linux unshare, user namespaces)"
    exit 77
  fi
  echo "note: no PID namespace (unshare failed); the test runs in a process group of its own"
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

# exec_unseen_orca ARGS...: becomes Orca, under a process name that another
# Orca's pgrep -x orca does not match. Orca names itself through the
# setproctitle module where one exists; the one in tests/support/orca_name
# comes first and gives the name "orca-under-test" instead. Started through
# python3, not through its script, so that it never carries the name orca,
# not even before it renames itself.
exec_unseen_orca() {
  PYTHONPATH=$(dirname "${BASH_SOURCE[0]}")/orca_name${PYTHONPATH:+:$PYTHONPATH} \
    exec /usr/bin/python3 "$(command -v orca)" "$@"
}
