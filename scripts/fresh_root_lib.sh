# The pieces of scripts/test_fresh_roots.sh: making a fresh root, running a
# command in it as an ordinary user, and removing it. Sourced; the caller
# sets $repo, $top (the folder of the roots and logs), $mirror and $releases.
# shellcheck shell=bash disable=SC2154

fail() {
  echo "FAIL: $*" >&2
  exit 1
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
apt_mirror() { apt_mirrors "$1" | sed -n 1p; }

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
      for (i = 4; i <= NF; i++) if ($i == "main") { print $2; exit } }'
}

# An X server of ours for the play command's window, as a player's desktop
# has one, which ends with this script; sets $display and $xvfb_pid.
start_x_server() {
  rm -f "$top/display"
  setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp \
    3>"$top/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $top/display ]] && break
    sleep 0.1
  done
  [[ -s $top/display ]] || fail "Xvfb did not start"
  display=:$(<"$top/display")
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
  remove_root "$release"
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

# The mounts and the user of one command in a root. Arguments: ROOT COMMAND
# DISPLAY.
# shellcheck disable=SC2016
inside_root='
set -eu
root=$1 command=$2 display=$3
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
env=(HOME=/home/player USER=player LOGNAME=player SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin)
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
  exec ./scripts/$command.sh" || status=$?
exit "$status"
'

# run_as_player RELEASE COMMAND LIMIT: ./scripts/COMMAND.sh in RELEASE's root
# as `player`, ended after LIMIT seconds. For play, the window must appear; it
# is photographed, closed, and the command must then end with 0.
run_as_player() {
  local release=$1 command=$2 dir=$top/$1 log=$top/logs/$1-$2.log
  local started=$SECONDS status=0
  echo "=== $release: ./scripts/$command.sh as player ==="
  start_inside "$log" bash -c "$inside_root" _ "$dir" "$command" "$display"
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
  local log=$1
  shift
  setpriv --pdeathsig KILL -- unshare --mount --pid --fork --kill-child --propagation private -- \
    "$@" >"$log" 2>&1 &
  inside_pid=$!
  inside_init=
  inside_ns=
  for _ in $(seq 100); do
    inside_init=$(pgrep -P "$inside_pid" | sed -n 1p)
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

# While the play command runs: once the game's window shows, photographs it
# and closes it; sets $window.
close_when_shown() {
  [[ -z $window ]] || return 0
  window=$(game_window)
  [[ -z $window ]] || close_game "$release" "$window"
}

# The id of the game's visible window on our X server, by its class.
game_window() {
  DISPLAY=$display xdotool search --onlyvisible --class "^$(app_name)\$" 2>/dev/null | sed -n 1p
}

app_name() { sed -n 's/^set(KADRIMO_APP_NAME \(.*\))$/\1/p' "$repo/CMakeLists.txt"; }

# close_game RELEASE WINDOW: once two looks 0.5 s apart agree, a picture of
# the window in the logs, then the close box.
close_game() {
  local last='' now
  for _ in $(seq 40); do
    now=$(DISPLAY=$display import -silent -window "$2" rgb:- 2>/dev/null | md5sum)
    [[ $now == "$last" ]] && break
    last=$now
    sleep 0.5
  done
  DISPLAY=$display import -silent -window "$2" "$top/logs/$1-play.png" || true
  echo "$1: the window appeared ($top/logs/$1-play.png); closing it"
  DISPLAY=$display "$top/close_window" "$2"
}

# Ends the command running inside a root, with everything it started. The
# first process of a PID namespace takes no signal it has no handler for but
# SIGKILL, and when it goes the kernel ends the rest of the namespace.
end_inside() {
  [[ -n ${inside_pid:-} ]] || return 0
  if [[ -n $inside_init && $(readlink "/proc/$inside_init/ns/pid" 2>/dev/null) == "$inside_ns" ]]; then
    kill -KILL "$inside_init" 2>/dev/null
  fi
  wait "$inside_pid" 2>/dev/null || true
  inside_pid=
  wait_until_namespace_empty
}

# The mount points at or below FOLDER in this mount namespace, deepest first.
mounts_inside() {
  awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo |
    sort -r
}

# remove_root RELEASE: removes the root. Nothing of ours is mounted there
# outside the namespaces, which took their mounts with them; anything that
# is (a stray mount by hand) is unmounted first, and while anything stays
# mounted the root is not removed.
remove_root() {
  local dir=$top/$1 point
  [[ -e $dir ]] || return 0
  for point in $(mounts_inside "$dir"); do umount "$point" || umount -l "$point" || true; done
  [[ -z $(mounts_inside "$dir") ]] || fail "still mounted inside $dir; not removed"
  rm -rf --one-file-system "$dir"
}

# On the way out, whatever the cause: the running command and everything it
# started, the X server, then the roots.
remove_everything() {
  local status=$? release
  trap - INT TERM HUP
  end_inside
  [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null
  for release in "${releases[@]}"; do remove_root "$release" || status=1; done
  rm -rf "$top/kadrimo.git" "$top/close_window" "$top/display"
  exit "$status"
}

# apt_mb PHRASE LOG: the megabytes that apt's lines beginning with PHRASE
# ("Need to get", what it fetched; "After this operation,", the disk the
# packages took) name in LOG, summed over its runs.
apt_mb() {
  grep -o "$1 [0-9.,]* [kMG]\?B" "$2" | awk '{
      n = $(NF - 1); gsub(",", "", n); unit = $NF
      s += n * (unit == "GB" ? 1000 : unit == "MB" ? 1 : unit == "kB" ? 0.001 : 1e-6)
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
