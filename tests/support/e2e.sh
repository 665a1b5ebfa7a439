# What every script that drives the real program starts with.
# shellcheck shell=bash

# shellcheck source=tests/support/fail.sh
source "$(dirname "${BASH_SOURCE[0]}")/fail.sh"

# need_tools TOOL...: exits 77 (skipped), naming them, where tools are missing.
need_tools() {
  local tool missing=()
  for tool in "$@"; do
    if [[ $tool == /* ]]; then [[ -x $tool ]] || missing+=("$tool")
    else command -v "$tool" >/dev/null || missing+=("$tool"); fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "SKIP: $(basename "$0") needs ${missing[*]} (scripts/setup.sh test installs them)"
  exit 77
}

# within_deadline "$@": keeps the script inside its ctest TIMEOUT. The
# script runs again under timeout(1) for $KADRIMO_TEST_DEADLINE seconds (set
# a margin inside the TIMEOUT; 60 if unset). Past the deadline every process
# of the script's group gets SIGTERM, so the script's EXIT trap still removes
# what it made and the log says so; ctest's own timeout ends a test with
# SIGKILL, which no trap sees.
within_deadline() {
  # Set for the scripts this one starts too: they run inside the same deadline.
  if [[ -n ${KADRIMO_WITHIN_DEADLINE:-} ]]; then
    trap 'exit 124' TERM
    return 0
  fi
  local deadline=${KADRIMO_TEST_DEADLINE:-60} status=0
  KADRIMO_WITHIN_DEADLINE=1 timeout --kill-after=10 "$deadline" "$0" "$@" || status=$?
  if ((status == 124 || status == 137)); then
    echo "FAIL: $(basename "$0") still running at its deadline of $deadline s; the last step" \
      "above is where it stood" >&2
  fi
  exit "$status"
}

# make_work_dir PID_VARIABLE...: sets $work to a new temporary folder. When
# the script exits, for whatever reason (a deadline too), each process whose
# id one of the named variables then holds is ended (SIGTERM, SIGKILL 3 s
# later), and the folder goes. The variables start empty.
make_work_dir() {
  local name
  work=$(mktemp -d)
  ended_at_exit=("$@")
  for name in "$@"; do printf -v "$name" ''; done
  trap end_work EXIT
}

end_work() {
  local status=$? command=$BASH_COMMAND name pids=()
  set +e  # on past a process that is already gone
  errexit_note "$status" "$command" "${FUNCNAME[@]:1}"
  for name in "${ended_at_exit[@]}"; do
    [[ -n ${!name:-} ]] && pids+=("${!name}")
  done
  end_processes "${pids[@]}"
  rm -rf "$work"
}

# errexit_note STATUS COMMAND FUNCTION...: from an EXIT trap, given $? and
# $BASH_COMMAND as the trap found them and the functions it was called in.
# A script that errexit ended gets a line naming the command and where it
# ran, where it would otherwise end without a word; an explicit exit (which
# follows the script's own FAIL line) gets none.
errexit_note() {
  local status=$1 command=$2
  shift 2
  ((status != 0)) || return 0
  [[ $command == exit* ]] && return 0
  echo "FAIL: \"$command\" failed (status $status) in ${*:-the script}" >&2
}

# end_status SECONDS: waits for the program ($game_pid, started by this
# shell) to end and sets `ended` to its exit status; where it still runs
# SECONDS later, it is killed and `ended` is 124, as timeout(1) says. Empties
# game_pid. Not in a subshell: only the shell that started it can reap it.
end_status() {
  ended=0
  if ! timeout "$1" tail --pid="$game_pid" -f /dev/null; then
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    ended=124
    return 0
  fi
  wait "$game_pid" || ended=$?
  game_pid=
}

# expect_status SECONDS STATUS WHAT: the program ends within SECONDS with
# STATUS, or the case fails (fail_case).
expect_status() {
  end_status "$1"
  if ((ended == 124)); then
    fail_case "$3: still running $1 s later"
    return 0
  fi
  echo "$3: exit status $ended"
  [[ $ended == "$2" ]] || fail_case "$3: exit status $ended, expected $2"
}

# end_processes PID...: SIGTERM to each, SIGKILL 3 s later to those left;
# quiet about those already gone, also under set -e.
end_processes() {
  (($#)) || return 0
  kill "$@" 2>/dev/null || true
  for _ in $(seq 30); do
    kill -0 "$@" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$@" 2>/dev/null || true
}
