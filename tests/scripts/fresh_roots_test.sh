#!/usr/bin/env bash
# The fresh-root script (scripts/test_fresh_roots.sh, run as root) removes
# only what it made. Each case works in a scratch folder with a canary beside
# it, which must survive:
# - a run whose release is not a supported one (../../victim would name a
#   folder outside the roots), whose command is none, or whose command comes
#   before the one it needs (package before play, remove before package),
#   and an existing folder of roots that the script did not make, are
#   refused by the script itself before it makes, installs or removes
#   anything; runs in order, the default among them, are taken, and so is
#   a folder it made;
# - SIGINT, SIGTERM and SIGHUP end it with 130, 143 and 129, its roots
#   removed.
# As root, in a mount namespace of the test's own:
# - roots under a path with a space, tab, newline and backslash, which
#   /proc/self/mountinfo writes escaped, are unmounted and removed;
# - a root whose mount will not go is reported, and kept with what is
#   mounted there, while the other roots still go and the script ends with 1;
# - a command whose namespace's first process was found, and one whose was
#   not, is ended with what it started.
# Without root, the last three do not run, and the test says so.
# usage: fresh_roots_test.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/support/e2e.sh
source "$repo/tests/support/e2e.sh"
within_deadline "$@"
as_root=$(($(id -u) == 0))
if ((as_root)) && [[ -z ${KADRIMO_OWN_MOUNTS:-} ]]; then
  KADRIMO_OWN_MOUNTS=1 exec unshare --mount --propagation private -- "$0" "$@"
fi
# shellcheck source=scripts/fresh_root_lib.sh
source "$repo/scripts/fresh_root_lib.sh"

# The scratch folder is a tmpfs of its own as root: whatever a case leaves
# mounted in it goes with it.
work=$(mktemp -d)
((as_root)) && mount -t tmpfs -o mode=0700 tmpfs "$work"
cleanup() {
  local status=$? command=$BASH_COMMAND
  errexit_note "$status" "$command" "${FUNCNAME[@]:1}"
  ((as_root)) && umount -l "$work"
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# Stand-ins for the first tools the script uses once its checks are past:
# each says so and ends it with 99.
mkdir "$work/stand-ins"
for tool in sudo dpkg-query apt-get debootstrap Xvfb; do
  printf '#!/bin/sh\necho "reached %s" >&2\nexit 99\n' "$tool" >"$work/stand-ins/$tool"
  chmod +x "$work/stand-ins/$tool"
done

# fresh_roots ROOTS RUNS: the script's status, its words in $said.
fresh_roots() {
  local status=0
  said=$(PATH=$work/stand-ins:$PATH KADRIMO_FRESH_ROOTS=$1 KADRIMO_FRESH_RUNS=$2 \
    "$repo/scripts/test_fresh_roots.sh" 2>&1) || status=$?
  return "$status"
}

# canary PATH: a file that must survive; canary_lives PATH says whether it did.
canary() { mkdir -p "$(dirname "$1")" && echo alive >"$1"; }
canary_lives() { [[ $(cat "$1" 2>/dev/null) == alive ]]; }

runs_that_are_refused_touch_nothing() {
  local runs status
  canary "$work/victim/canary"
  for runs in "../../victim:play" "sid:play" "bookworm/..:play" "trixie" "trixie:" \
    "trixie:play,rm" "trixie:play bookworm:shell" "Trixie:play" "trixie:package" \
    "bookworm:install,play" "bookworm:play,remove" "trixie:play,remove,package"; do
    status=0
    fresh_roots "$work/refused/roots" "$runs" || status=$?
    if ((status != 1)) || [[ $said != *FAIL:* ]]; then
      fail_case "KADRIMO_FRESH_RUNS='$runs': status $status, expected 1 with a FAIL line: $said"
    fi
    [[ ! -e $work/refused ]] || fail_case "KADRIMO_FRESH_RUNS='$runs' made $work/refused"
    canary_lives "$work/victim/canary" || fail_case "KADRIMO_FRESH_RUNS='$runs' removed the canary"
  done
  echo "runs refused: ${said##*FAIL: }"
}

# Runs whose commands come after those they need get past the checks to the
# set-up, which a stand-in ends.
runs_in_order_are_taken() {
  local runs status
  for runs in "" "bookworm:play,install,package,remove" "trixie:play,test,package,remove" \
    "bookworm:test trixie:play,package,install,remove,play"; do
    status=0
    fresh_roots "$work/taken/roots" "$runs" || status=$?
    ((status == 99)) || fail_case "KADRIMO_FRESH_RUNS='$runs': status $status, expected 99: $said"
    rm -rf "$work/taken"
  done
  echo "runs in order taken"
}

# A folder the script did not make is refused, whatever it holds; one it
# made (marked) is taken, and the script goes on to its set-up.
roots_folders_are_refused_unless_the_script_made_them() {
  local case top expected status
  for case in "unmarked:1" "a file:1" "marked:99" "missing:99"; do
    top=$work/folders/${case%:*}
    expected=${case#*:}
    case ${case%:*} in
      unmarked) canary "$top/bookworm/canary" && canary "$top/kadrimo.git/canary" ;;
      "a file") canary "$top" ;;
      marked) canary "$top/bookworm/canary" && canary "$top/$roots_mark" ;;
    esac
    status=0
    fresh_roots "$top" "bookworm:play" || status=$?
    ((status == expected)) || fail_case "roots folder ${case%:*}: status $status, expected $expected: $said"
    case ${case%:*} in
      unmarked)
        if ! canary_lives "$top/bookworm/canary" || ! canary_lives "$top/kadrimo.git/canary"; then
          fail_case "an unmarked roots folder lost what it held"
        fi
        ;;
      "a file") canary_lives "$top" || fail_case "a file named as the roots folder was changed" ;;
      missing) ((!as_root)) || [[ -f $top/$roots_mark ]] || fail_case "a roots folder made without its mark" ;;
    esac
  done
  echo "roots folders the script did not make refused; those it made taken"
}

# A signal while a root is being made: the script ends with 128 + the
# signal's number, and its roots go.
signals_end_the_script_with_their_status_and_remove_its_roots() {
  local case signal expected top pid status
  for case in INT:130 TERM:143 HUP:129; do
    signal=${case%:*} expected=${case#*:} top=$work/signals/$signal
    canary "$work/signals/canary-beside-$signal"
    # SIGINT at its default, not ignored as a background job's would be.
    # shellcheck disable=SC2016 # expanded by that shell
    env --default-signal=INT bash -c '
      repo=$1 top=$2
      source "$repo/scripts/fresh_root_lib.sh"
      releases=(bookworm)
      claim_top
      remove_everything_at_exit
      mkdir "$top/bookworm"
      : >"$top/ready"
      setpriv --pdeathsig KILL -- sleep 600 &
      wait' _ "$repo" "$top" 2>/dev/null &
    pid=$!
    for _ in $(seq 100); do
      [[ -e $top/ready ]] && break
      sleep 0.1
    done
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    ((status == expected)) || fail_case "SIG$signal: status $status, expected $expected"
    [[ ! -e $top/bookworm ]] || fail_case "SIG$signal: the root was left"
    canary_lives "$work/signals/canary-beside-$signal" || fail_case "SIG$signal: the canary beside went"
  done
  echo "SIGINT, SIGTERM and SIGHUP: 130, 143, 129, the roots removed"
}

# Mounted tmpfs at TOP/RELEASE/POINT..., each holding a canary.
mount_in_root() {
  local top=$1 release=$2 point
  shift 2
  for point; do
    mkdir -p "$top/$release/$point"
    mount -t tmpfs tmpfs "$top/$release/$point"
    canary "$top/$release/$point/canary"
  done
}

# Mount points at or below FOLDER, as the kernel lists them.
still_mounted() { findmnt -rn -o TARGET -R --target "$1" | tail -n +2; }

escaped_mount_paths_are_unmounted_and_removed() {
  top=$work/$'roots with a space\ta tab\na newline\\and a backslash'
  canary "$work/canary-beside-escaped"
  mount_in_root "$top" bookworm proc "srv/a b" "srv/a b/inner"
  remove_root bookworm || fail_case "a root under an escaped path was not removed"
  [[ ! -e $top/bookworm ]] || fail_case "the root under an escaped path is still there"
  [[ -z $(still_mounted "$work") ]] || fail_case "still mounted: $(still_mounted "$work")"
  canary_lives "$work/canary-beside-escaped" || fail_case "the canary beside the escaped path went"
  echo "mounts under a space, tab, newline and backslash unmounted, the root removed"
}

# The way out with a mount that will not go (umount refuses): that root is
# reported and kept, with what is mounted there; the others go.
a_root_that_cannot_be_removed_fails_the_way_out_after_the_rest() {
  local status=0
  top=$work/stuck
  mount_in_root "$top" bookworm dev/shm
  mkdir -p "$top/trixie/etc" "$top/kadrimo.git"
  releases=(bookworm trixie)
  said=$( (
    umount() { return 1; }
    remove_everything
  ) 2>&1) || status=$?
  ((status == 1)) || fail_case "the way out past a stuck mount: status $status, expected 1"
  [[ $said == *"still mounted inside $top/bookworm"* ]] || fail_case "the stuck root was not reported: $said"
  canary_lives "$top/bookworm/dev/shm/canary" || fail_case "what was mounted in the stuck root went"
  [[ ! -e $top/trixie && ! -e $top/kadrimo.git ]] || fail_case "the way out stopped at the stuck root"
  umount "$top/bookworm/dev/shm"
  echo "a root whose mount stays is reported and kept; the rest removed"
}

# A command in a namespace of its own ends with everything it started,
# whether its first process was found (pgrep) or not (a pgrep that finds
# nothing, as on a machine too busy to start it within 5 s).
commands_inside_end_whether_or_not_their_first_process_was_found() {
  local case marker
  mkdir -p "$work/no-pgrep"
  printf '#!/bin/sh\nexit 1\n' >"$work/no-pgrep/pgrep"
  chmod +x "$work/no-pgrep/pgrep"
  for case in found not_found; do
    marker=$((RANDOM + 100000)).$$  # a sleep of its own, found by its argument
    if [[ $case == found ]]; then
      start_inside "$work/inside-$case.log" bash -c "sleep $marker & wait"
    else
      PATH=$work/no-pgrep:$PATH start_inside "$work/inside-$case.log" bash -c "sleep $marker & wait"
    fi
    if [[ $case == found && -z $inside_init || $case == not_found && -n $inside_init ]]; then
      fail_case "$case: the first process found: '$inside_init'"
    fi
    end_inside
    ! pgrep -f "^sleep $marker\$" >/dev/null || fail_case "$case: the command's sleep outlived it"
  done
  echo "commands ended with what they started, their first process found or not"
}

runs_that_are_refused_touch_nothing
runs_in_order_are_taken
roots_folders_are_refused_unless_the_script_made_them
signals_end_the_script_with_their_status_and_remove_its_roots
if ((as_root)); then
  escaped_mount_paths_are_unmounted_and_removed
  a_root_that_cannot_be_removed_fails_the_way_out_after_the_rest
  commands_inside_end_whether_or_not_their_first_process_was_found
else
  echo "note: not root; the cases that mount and make namespaces did not run"
fi
# shellcheck disable=SC2031 # the subshells count nothing
((failures == 0)) || exit 1
echo "OK: the fresh-root script removes only what it made"
