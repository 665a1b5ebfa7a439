# The pieces of scripts/test_fresh_roots.sh: which roots and commands to
# run, the folder of the roots, making a fresh root, running a command in it
# as an ordinary user, and removing it. Sourced; the caller sets $repo, $top
# (the folder of the roots and logs) and $mirror; read_runs sets $runs and
# $releases.
# shellcheck shell=bash disable=SC2154

# shellcheck source=tests/support/fail.sh
source "$repo/tests/support/fail.sh"
# shellcheck source=tests/support/x11_game.sh
source "$repo/tests/support/x11_game.sh"

# The supported releases, oldest first. The commands are README.md's command
# blocks of those names (tests/readme/run_block.sh), each with how long it
# may take and the command that must run before it in the same root: install
# and package build with what play's set-up installs, and remove takes the
# package away.
supported=(bookworm trixie)
declare -A limit=([play]=$((30 * 60)) [test]=$((60 * 60)) [install]=$((30 * 60))
  [package]=$((30 * 60)) [remove]=$((10 * 60)))
declare -A needs=([install]=play [package]=play [remove]=package)

# read_runs RUNS: the runs of $KADRIMO_FRESH_RUNS ("RELEASE:COMMAND,COMMAND
# ..."; empty for the default: play, test, install, package and remove in a
# root of each supported release but this machine's, then play, install,
# package and remove in one of its own), into $runs and $releases. Fails on a
# release that is not a supported one (a release names a folder that is
# removed), a command that is none, or one whose command before it is not.
read_runs() {
  local run release
  if [[ -n $1 ]]; then
    read -r -a runs <<<"$1"
  else
    runs=()
    for release in "${supported[@]}"; do
      [[ $release == "$host" ]] || runs+=("$release:play,test,install,package,remove")
    done
    runs+=("$host:play,install,package,remove")
  fi
  ((${#runs[@]} > 0)) || fail "no run in KADRIMO_FRESH_RUNS"
  for run in "${runs[@]}"; do
    release=${run%%:*}
    [[ " ${supported[*]} " == *" $release "* && $run == *:* ]] ||
      fail "no supported release in the run '$run' (RELEASE:COMMAND,...; releases: ${supported[*]})"
    check_commands "$run"
  done
  releases=("${runs[@]%%:*}")
}

# check_commands RUN: each command of RUN is a known one, after the one it
# needs.
check_commands() {
  local command commands before=' '
  IFS=, read -r -a commands <<<"${1#*:}"
  ((${#commands[@]} > 0)) || fail "no command in the run '$1' (${!limit[*]})"
  for command in "${commands[@]}"; do
    [[ -n ${limit[$command]:-} ]] || fail "no command '$command' in the run '$1' (${!limit[*]})"
    [[ -z ${needs[$command]:-} || $before == *" ${needs[$command]} "* ]] ||
      fail "the run '$1' has $command with no ${needs[$command]} before it, which it needs"
    before+="$command "
  done
}

# The mark of a folder of roots that this script made: it removes roots only
# in such a folder.
roots_mark=.made-by-kadrimo-test-fresh-roots

# refuse_foreign_top: fails where $top exists but is not a folder that this
# script made; what is there is not its to remove.
refuse_foreign_top() {
  [[ ! -e $top && ! -L $top ]] || [[ -d $top && -f $top/$roots_mark ]] ||
    fail "$top exists, and this script did not make it: it removes what it holds there." \
      "Name a folder of its own with KADRIMO_FRESH_ROOTS, or remove that one"
}

# claim_top: $top and its logs folder, made and marked as this script's.
claim_top() {
  refuse_foreign_top
  mkdir -p "$top/logs"
  [[ -f $top/$roots_mark ]] || echo "made by scripts/test_fresh_roots.sh" >"$top/$roots_mark"
}

# The codename of the running release (bookworm, trixie).
host_release() {
  (
    . /etc/os-release
    echo "${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"
  )
}

# apt_mirror SUITE: the first URI of this machine's apt sources that serves
# SUITE's main component, from deb822 .sources files or one-line .list
# files; empty where none does.
apt_mirror() {
  local all
  all=$(apt_mirrors "$1")
  echo "${all%%$'\n'*}"
}

apt_mirrors() {
  local suite=$1 file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v suite="$suite" '
      function flush() {
        if (!done && types ~ / deb( |$)/ && (suites " ") ~ (" " suite " ") && (comps " ") ~ / main / &&
            enabled !~ /no/) { split(uris, u, " "); print u[1]; done = 1; exit }
        types = uris = suites = comps = enabled = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      { field = tolower($1); $1 = "" }
      field == "types:" { types = $0 }
      field == "uris:" { uris = $0 }
      field == "suites:" { suites = $0 }
      field == "components:" { comps = $0 }
      field == "enabled:" { enabled = tolower($0) }
      END { flush() }' "$file"
  done
  { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    sed -E 's/\[[^]]*\]//' |
    awk -v suite="$suite" '$1 == "deb" && $3 == suite {
      for (i = 4; i <= NF; i++) if ($i == "main") { print $2; break } }'
}

# The tests' own tool that asks a window to close as a window manager's close
# box does.
build_close_window() {
  g++ -O1 -o "$top/close_window" "$repo/tests/window/close_window.cpp" -lX11
}

# The commit at HEAD as the only branch of a bare repository, which each
# root clones as a newcomer clones the project.
bare_repository() {
  rm -rf "$top/kadrimo.git"
  git init -q --bare "$top/kadrimo.git"
  git -c safe.directory="$repo" -C "$repo" push -q "$top/kadrimo.git" HEAD:refs/heads/main
  git -C "$top/kadrimo.git" symbolic-ref HEAD refs/heads/main
  commit=$(git -c safe.directory="$repo" -C "$repo" rev-parse --short HEAD)
}

# make_root RELEASE: a fresh minbase root of RELEASE in $top/RELEASE, with the
# ordinary user `player` allowed sudo without a password, the network's name
# servers, and the bare repository in /srv. debootstrap mounts /proc and /sys
# in the root while it works: in namespaces of its own, those mounts end with
# it however it ends.
make_root() {
  local release=$1 dir=$top/$1 started=$SECONDS status=0 log=$top/logs/$1-debootstrap.log
  remove_root "$release" || exit 1
  echo "=== $release: debootstrap --variant=minbase from $mirror ==="
  start_inside "$log" debootstrap --variant=minbase --include=sudo,git,ca-certificates \
    "$release" "$dir" "$mirror"
  wait_inside "$release debootstrap" 1800 || status=$?
  ((status == 0)) || { tail -n 30 "$log" >&2; fail "debootstrap of $release: exit $status"; }
  chroot "$dir" useradd --create-home --user-group --shell /bin/bash player
  echo 'player ALL=(ALL:ALL) NOPASSWD: ALL' >"$dir/etc/sudoers.d/player"
  chmod 0440 "$dir/etc/sudoers.d/player"
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
  echo "127.0.1.1 $(hostname)" >>"$dir/etc/hosts"
  cp -a "$top/kadrimo.git" "$dir/srv/kadrimo.git"
  chroot "$dir" chown -R player:player /srv/kadrimo.git
  record "$release" debootstrap $((SECONDS - started)) - "$(disk_mb "$dir")" -
}

# The mounts and the user of one command in a root, which runs README.md's
# block of that name as the player types it. Arguments: ROOT COMMAND DISPLAY.
# shellcheck disable=SC2016
inside_root='
set -eu
root=$1 command=$2 display=$3
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
env=(HOME=/home/player USER=player LOGNAME=player SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin)
# The host has built and tested Windows for this commit: a root tries the
# Linux commands only.
if [[ $command == test ]]; then
  env+=(KADRIMO_WINDOWS=skip)
fi
if [[ $command == play ]]; then
  install -d -m 1777 "$root/tmp/.X11-unix"  # as a desktop system has it, for the X servers of the tests
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  env+=(DISPLAY="$display")
fi
# Not the last command, which bash would exec: this shell, the first process
# of the namespace, keeps the parent-death signal that chroot --userspec
# clears when it changes the user.
status=0
chroot --userspec=player:player --groups=player "$root" env -i "${env[@]}" /bin/bash -c "
  set -e
  cd
  [[ -d kadrimo ]] || git clone -q /srv/kadrimo.git kadrimo
  cd kadrimo
  exec ./tests/readme/run_block.sh $command" || status=$?
exit "$status"
'

# run_as_player RELEASE COMMAND LIMIT: README.md's block COMMAND in RELEASE's
# root as `player`, ended after LIMIT seconds. For play, the window must
# appear; it is photographed, closed, and the command must then end with 0.
run_as_player() {
  local release=$1 command=$2 dir=$top/$1 log=$top/logs/$1-$2.log
  local started=$SECONDS status=0
  echo "=== $release: README block $command as player ==="
  start_inside "$log" bash -c "$inside_root" _ "$dir" "$command" "$DISPLAY"
  window=
  if [[ $command == play ]]; then
    wait_inside "$release play" "$3" close_when_shown || status=$?
    [[ -n $window ]] || { tail -n 40 "$log" >&2; fail "$release play: no window appeared (exit $status)"; }
  else
    wait_inside "$release $command" "$3" || status=$?
  fi
  ((status == 0)) || { tail -n 80 "$log" >&2; fail "$release $command: exit $status"; }
  grep -E '^=== (passed|all steps)' "$log" || true
  record "$release" "$command" $((SECONDS - started)) "$(apt_mb 'Need to get' "$log")" \
    "$(apt_mb 'After this operation,' "$log")" "$(disk_mb "$dir/home/player/kadrimo")"
}

# start_inside LOG COMMAND...: COMMAND, its output in LOG, in the background
# as the first process of new mount and PID namespaces: when it ends, its
# mounts and every process it started end too. It ends when unshare does,
# and unshare when this script does, even by SIGKILL (parent-death signals).
# Sets $inside_pid (unshare's),
# $inside_init (the namespace's first process) and $inside_ns (the PID
# namespace).
start_inside() {
  local log=$1 children
  shift
  setpriv --pdeathsig KILL -- unshare --mount --pid --fork --kill-child --propagation private -- \
    "$@" >"$log" 2>&1 &
  inside_pid=$!
  inside_init=
  inside_ns=
  for _ in $(seq 100); do
    # Not found yet is no error (pgrep exits 1): unshare may not have forked.
    children=$(pgrep -P "$inside_pid") || true
    inside_init=${children%%$'\n'*}
    [[ -n $inside_init ]] && inside_ns=$(readlink "/proc/$inside_init/ns/pid") && break
    kill -0 "$inside_pid" 2>/dev/null || break
    sleep 0.05
  done
}

# The kernel ends the rest of a PID namespace once its first process is
# gone, but not at once: waits until no process is left in it.
wait_until_namespace_empty() {
  local link alive deadline=$((SECONDS + 60))
  [[ -n ${inside_ns:-} ]] || return 0
  while ((SECONDS < deadline)); do
    alive=
    for link in /proc/[0-9]*/ns/pid; do
      [[ $(readlink "$link" 2>/dev/null) == "$inside_ns" ]] && { alive=1; break; }
    done
    [[ -n $alive ]] || { inside_ns=; return 0; }
    sleep 0.1
  done
  fail "processes of $inside_ns outlived it by 60 s"
}

# wait_inside WHAT LIMIT [EACH_SECOND]: waits for the command of start_inside
# and returns its status; ends it, and fails, after LIMIT seconds. Runs
# EACH_SECOND, a function, every second meanwhile.
wait_inside() {
  local started=$SECONDS status=0
  while kill -0 "$inside_pid" 2>/dev/null; do
    ((SECONDS - started <= $2)) || { end_inside; fail "$1: still running after $2 s"; }
    [[ -z ${3:-} ]] || "$3"
    sleep 1
  done
  wait "$inside_pid" || status=$?
  inside_pid=
  wait_until_namespace_empty
  return "$status"
}

# While the play command runs: once the game's window shows on our X server
# (by the class that the play build wrote into generated/x11_game.env when
# it was configured), photographs it and closes it; sets $window.
close_when_shown() {
  local facts=$top/$release/home/player/kadrimo/build/play/generated/x11_game.env
  [[ -z $window && -f $facts ]] || return 0
  read_build_facts "$facts"
  window=$(find_game_window 0)
  [[ -z $window ]] || close_game "$release" "$window"
}

# close_game RELEASE WINDOW: once drawn, a picture of the window in the
# logs, then the close box.
close_game() {
  wait_until_drawn "$2" || fail "$1 play: the window was never drawn to the end"
  import -silent -window "$2" "$top/logs/$1-play.png" || true
  echo "$1: the window appeared ($top/logs/$1-play.png); closing it"
  "$top/close_window" "$2"
}

# Ends the command running inside a root, with everything it started. The
# first process of a PID namespace takes no signal it has no handler for but
# SIGKILL, and when it goes the kernel ends the rest of the namespace. Where
# that process was never found, unshare itself goes, and takes it along
# (--kill-child).
end_inside() {
  [[ -n ${inside_pid:-} ]] || return 0
  if [[ -n $inside_init && $(readlink "/proc/$inside_init/ns/pid" 2>/dev/null) == "$inside_ns" ]]; then
    kill -KILL "$inside_init" 2>/dev/null
  else
    kill -KILL "$inside_pid" 2>/dev/null
  fi
  wait "$inside_pid" 2>/dev/null || true
  inside_pid=
  wait_until_namespace_empty
}

# mounts_inside FOLDER: the mount points at or below FOLDER in this mount
# namespace, deepest first, each ended by a NUL. /proc/self/mountinfo writes
# a space, tab, newline or backslash of a path as \040, \011, \012, \134.
mounts_inside() {
  local point
  while read -r _ _ _ _ point _; do
    printf -v point '%b' "${point//\\/\\0}"
    [[ $point == "$1" || $point == "$1"/* ]] || continue
    printf '%s\0' "$point"
  done </proc/self/mountinfo | sort -rz
}

# remove_root RELEASE: removes the root; says why, and returns 1, where it
# cannot. Nothing of ours is mounted there outside the namespaces, which
# took their mounts with them; anything that is (a stray mount by hand) is
# unmounted first, and while anything stays mounted the root is not removed.
remove_root() {
  local dir=$top/$1 point points
  [[ -e $dir ]] || return 0
  mapfile -d '' points < <(mounts_inside "$dir")
  for point in "${points[@]}"; do umount "$point" || umount -l "$point" || true; done
  mapfile -d '' points < <(mounts_inside "$dir")
  if ((${#points[@]} > 0)); then
    echo "FAIL: still mounted inside $dir, not removed: ${points[*]}" >&2
    return 1
  fi
  rm -rf --one-file-system "$dir" || { echo "FAIL: $dir not removed" >&2; return 1; }
}

# On the way out, whatever the cause: the running command and everything it
# started, the X server, then the roots. A root that could not be removed
# fails the script, after the others went too.
remove_everything() {
  local status=$? release
  trap - INT TERM HUP
  end_inside
  [[ -z ${xvfb_pid:-} ]] || kill "$xvfb_pid" 2>/dev/null || true
  for release in "${releases[@]}"; do remove_root "$release" || status=1; done
  rm -rf "$top/kadrimo.git" "$top/close_window" "$top/display"
  exit "$status"
}

# remove_everything_at_exit: from here, the script removes what it made
# however it ends; a signal ends it with 128 and the signal's number.
remove_everything_at_exit() {
  trap remove_everything EXIT
  trap 'echo "FAIL: ended by SIGINT" >&2; exit 130' INT
  trap 'echo "FAIL: ended by SIGTERM" >&2; exit 143' TERM
  trap 'echo "FAIL: ended by SIGHUP" >&2; exit 129' HUP
}

# apt_mb PHRASE LOG: the megabytes that apt's lines beginning with PHRASE
# ("Need to get", what it fetched; "After this operation,", the disk the
# packages took, less what a removal freed) name in LOG, summed over its runs.
apt_mb() {
  grep -o "$1 [0-9.,]* [kMG]\?B\( disk space will be freed\)\?" "$2" | awk '{
      freed = / freed$/; if (freed) NF -= 5
      n = $(NF - 1); gsub(",", "", n); unit = $NF
      mb = n * (unit == "GB" ? 1000 : unit == "MB" ? 1 : unit == "kB" ? 0.001 : 1e-6)
      s += freed ? -mb : mb
    } END { printf "%d\n", s }'
}

disk_mb() { du -sxm "$1" | cut -f1; }

# record RELEASE COMMAND SECONDS FETCHED_MB PACKAGES_MB TREE_MB, for the report.
records=()
record() { records+=("$(printf '%-9s %-12s %6s s %8s %9s %8s' "$@")"); }

report() {
  echo "=== fresh roots passed (commit $commit, $(nproc) cores) ==="
  echo "MB fetched and MB of disk, by apt's own count; tree: the clone and its build folders"
  printf '%-9s %-12s %8s %8s %9s %8s\n' release command time fetched packages tree
  printf '%s\n' "${records[@]}"
}
